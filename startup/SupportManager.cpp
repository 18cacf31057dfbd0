/*
 * Builds the text of a support mail from a fixed heading and three blocks of InfoUtils data, then
 * passes it to MailSender with the address and the caller's header.
 */
#include "startup/SupportManager.h"

#include "startup/InfoUtils.h"
#include "startup/MailSender.h"

namespace hearts {

std::string SupportManager::ComposeBody() {
    std::string body = "Please Enter your message here:";
    body += "\n\n\n\n\n";
    body += "----------------------PLEASE DO NOT MODIFY THIS INFORMATION----------------------";
    body += singleBreak + InfoUtils::GetAppInfo() + singleBreak;
    // The std::string wrapper is needed because two C strings cannot be joined with +.
    body += std::string("-------------------------") + singleBreak;
    body += InfoUtils::GetSystemInfo() + singleBreak;
    body += std::string("-------------------------") + singleBreak;
    body += InfoUtils::GetSessionGameInfo();
    return body;
}

void SupportManager::SendMail(const std::string& header) {
    MailSender::SendMail(supportEmail, header, ComposeBody());
}

} // namespace hearts

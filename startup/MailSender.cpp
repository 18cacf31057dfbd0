/*
 * Builds a "mailto:" link and hands it to the desktop. A refusal or a standard exception becomes a
 * warning in the log, so the caller of SendMail is not told of the failure.
 */
#include "startup/MailSender.h"

#include "engine/Desktop.h"
#include "engine/Log.h"

#include <exception>

namespace hearts {

std::string MailSender::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string does not have to grow in the
    // loop.
    out.reserve(text.size() * 3);
    // The bytes must be unsigned: 0xC3 as a negative char would make c >> 4 index outside kHex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            // High four bits first, then the low four: a space is 32, 32 >> 4 is 2 and 32 & 15 is
            // 0, which gives "%20".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string MailSender::MailLink(const std::string& supportEmail, const std::string& emailHeader,
                                 const std::string& emailBody) {
    return "mailto:" + supportEmail + "?subject=" + emailHeader + "&body=" + PercentEncode(emailBody);
}

void MailSender::SendMail(const std::string& supportEmail, const std::string& emailHeader,
                          const std::string& emailBody) {
    try {
        if (!engine::Desktop::Current().OpenURL(MailLink(supportEmail, emailHeader, emailBody))) {
            engine::Log::warning("Can`t send mail: the desktop did not open the mail link");
        }
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("Can`t send mail: ") + e.what());
    }
}

} // namespace hearts

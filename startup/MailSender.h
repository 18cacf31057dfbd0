#pragma once
// Opens a mail to support in the player's mail program through a "mailto:" link:
// "mailto:" + address + "?subject=" + subject + "&body=" + the body percent-encoded (every byte
// outside the unreserved characters of RFC 3986 as %XX of its UTF-8 bytes, so a line break is %0A).
// The address and the subject are the game's own settings and go in as they are.

#include <string>
#include <string_view>

namespace hearts {

class MailSender {
public:
    static void SendMail(const std::string& supportEmail, const std::string& emailHeader,
                         const std::string& emailBody);
    static std::string MailLink(const std::string& supportEmail, const std::string& emailHeader,
                                const std::string& emailBody);
    static std::string PercentEncode(std::string_view text);
};

} // namespace hearts

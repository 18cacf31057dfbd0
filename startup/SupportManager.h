#pragma once
// Composes the support mail: a line inviting the player's message, room to write it, then the app,
// system and session information below a "do not modify" line, and hands it to MailSender.
// Used by the rate prompt (a low rating) and by the settings' Contact us button. A single-instance
// service.

#include "persistence/Singleton.h"

#include <string>

namespace hearts {

class SupportManager : public Singleton<SupportManager> {
public:
    static constexpr const char* singleBreak = "\n";

    // Scene-set: the support address.
    std::string supportEmail = "support@hearts.example";

    void SendMail(const std::string& header);
    // The body SendMail sends.
    static std::string ComposeBody();
};

} // namespace hearts

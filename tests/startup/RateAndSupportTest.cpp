/*
 * Drives the rating prompt and the support mail through an in-memory world and checks what a
 * player or mail program would get. RatePrompt builds the controller, its panel and a
 * SupportManager; the tests press stars and buttons through the controller's methods and read the
 * results from the panel, the preferences and the links recorded by env.desktop. Waiting times are
 * tested by setting and advancing LocalClock, never by sleeping. The mail tests check the finished
 * link first, then the encoder and the text blocks that make up its body.
 */
#include "startup/InfoUtils.h"
#include "startup/MailSender.h"
#include "startup/RateController.h"
#include "startup/SupportManager.h"

#include "StartupTestEnv.h"

#include "core/SessionLogger.h"
#include "engine/Base64.h"
#include "engine/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

using hearts::InfoUtils;
using hearts::LocalClock;
using hearts::MailSender;
using hearts::RateController;
using startup_test::At;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The controller with its panel, five stars and the two buttons, as a scene would set it up.
struct RatePrompt {
    explicit RatePrompt(startup_test::Env& env) {
        // The scope stays open until the constructor returns, so the controller's fields are
        // filled in while the objects still count as being built.
        engine::World::BuildScope build(*env.world);
        panel = env.world->CreateObject("RatePanel");
        engine::Object* owner = env.world->CreateObject("Rate");
        rate = owner->AddComponent<RateController>();
        rate->_ratePanel = panel;
        rate->_googlePlayStoreUrl = "https://store.example/hearts";
        rate->emailHeader = "Rating";
        rate->_notNowHoursDelay = 24;
        // Two separate sprite objects, so that a star's state can be told from which of the two it
        // points to.
        rate->_activeStarSprite = std::make_shared<engine::Sprite>();
        rate->_notActiveStarSprite = std::make_shared<engine::Sprite>();
        for (int i = 0; i < 5; ++i) {
            rate->_starImages.push_back(
                env.world->CreateObject("Star", panel)->AddComponent<engine::Image>());
        }
        button = env.world->CreateObject("RateButton", panel)->AddComponent<engine::Button>();
        rate->_rateButton = button;
        rate->_rateButtonText = button->GetObject().AddComponent<engine::Text>();
        // The panel starts hidden, so a test that later finds it active knows the controller
        // showed it.
        panel->SetActive(false);
        env.world->CreateObject("Support")->AddComponent<hearts::SupportManager>()->supportEmail =
            "help@example.com";
    }
    int LitStars() const {
        int n = 0;
        // Compares pointers, not pictures: both sprites are default-made and would look alike by
        // content.
        for (auto& s : rate->_starImages) {
            n += s->sprite == rate->_activeStarSprite ? 1 : 0;
        }
        return n;
    }
    engine::Object* panel = nullptr;
    RateController* rate = nullptr;
    engine::Button* button = nullptr;
};

TEST(RatePromptTest, AFreshInstallMayBeAskedAndTheShownPromptStartsEmpty) {
    startup_test::Env env;
    RatePrompt p(env);
    EXPECT_TRUE(p.rate->IsAbleShowRateDialog());
    p.rate->RequestRate();
    // No frame has run since RequestRate, so the request itself already blocks a second one,
    // before the panel is visible.
    EXPECT_FALSE(p.rate->IsAbleShowRateDialog()) << "one showing at a time";
    env.Frames(2);
    EXPECT_TRUE(p.panel->ActiveSelf());
    EXPECT_EQ(p.LitStars(), 0);
    EXPECT_FALSE(p.button->interactable);
    EXPECT_FLOAT_EQ(p.rate->_rateButtonText->color.a, p.rate->_notActiveRateButtonColor.a);

    // Stars are numbered from 0 but stored as a count: pressing index 2 stores 3 and lights three
    // stars.
    p.rate->StarPressed(2);
    EXPECT_EQ(env.Prefs().GetInt("RatedStart"), 3);
    EXPECT_EQ(p.LitStars(), 3);
    EXPECT_TRUE(p.button->interactable);
    EXPECT_FLOAT_EQ(p.rate->_rateButtonText->color.a, 1.0f);
    // A lower choice replaces the higher one. Going from index 2 to index 0 must turn two stars
    // off again, leaving one lit.
    p.rate->StarPressed(0);
    EXPECT_EQ(p.LitStars(), 1);
}

TEST(RatePromptTest, NotNowSilencesThePromptForItsDelayInIsoTime) {
    startup_test::Env env;
    LocalClock::Set(At(2026, 12, 23, 20, 15));
    RatePrompt p(env);
    p.rate->ShowRateWindow();
    env.Frames(2);
    p.rate->StarPressed(1);
    p.rate->NotNowButtonPressed();
    EXPECT_FALSE(p.panel->ActiveSelf());
    EXPECT_EQ(env.Prefs().GetString("DateNotNowPresed"), "2026-12-23T20:15:00");
    // The delay set by RatePrompt is 24 hours from 20:15:00 on the 23rd. At 20:14:59 on the 24th
    // the prompt is still refused; one second later, at exactly 24 hours, it is allowed, so the
    // limit itself counts as elapsed.
    LocalClock::Advance(std::chrono::hours(24) - std::chrono::seconds(1));
    EXPECT_FALSE(p.rate->IsAbleShowRateDialog());
    LocalClock::Advance(std::chrono::seconds(1));
    EXPECT_TRUE(p.rate->IsAbleShowRateDialog());
}

TEST(RatePromptTest, FourOrFiveStarsNeverAskAgain) {
    startup_test::Env env;
    RatePrompt p(env);
    // Index 4 means five stars. The press alone is enough to stop the prompt, with no button
    // pressed yet.
    p.rate->StarPressed(4);
    EXPECT_FALSE(p.rate->IsAbleShowRateDialog());
    p.rate->StarPressed(3);
    p.rate->NotNowButtonPressed();
    // A year is far beyond the 24-hour delay that Not Now starts, so the refusal below can come
    // only from the four-star choice.
    LocalClock::Advance(std::chrono::hours(24 * 365));
    EXPECT_FALSE(p.rate->IsAbleShowRateDialog());
}

// One text as found in the preferences, and whether it must be understood as a date.
struct StoredDate {
    const char* text;
    bool readable;
};

class StoredNotNowDates : public testing::TestWithParam<StoredDate> {};

// Earlier versions wrote the device culture's form; what can be read counts (and is stored again in
// ISO 8601), and what cannot keeps the prompt away.
TEST_P(StoredNotNowDates, OldFormsAreReadAndRewrittenInIsoTime) {
    startup_test::Env env;
    // This is 24 hours and 45 minutes after the date in the readable rows, so the delay has run
    // out for them. A refusal therefore means the text was not understood, not that it is too
    // early.
    LocalClock::Set(At(2026, 12, 24, 21, 0));
    // Stored before the controller is built, as a value left by an earlier run would be.
    env.Prefs().SetString("DateNotNowPresed", GetParam().text);
    RatePrompt p(env);
    EXPECT_EQ(p.rate->IsAbleShowRateDialog(), GetParam().readable);
    // The readable rows name the same moment, so they share one expected rewrite. For unreadable
    // text only the refusal is checked, not what remains stored.
    if (GetParam().readable) {
        EXPECT_EQ(env.Prefs().GetString("DateNotNowPresed"), "2026-12-23T20:15:00");
    }
}

// Slashes mean month first and dots mean day first. The seven-digit fraction is accepted but
// dropped by the rewrite to whole seconds. In the last row neither 13 nor 45 fits the month, so no
// order of the two makes a date.
INSTANTIATE_TEST_SUITE_P(Forms, StoredNotNowDates,
                         testing::Values(StoredDate{"2026-12-23T20:15:00", true},
                                         StoredDate{"12/23/2026 8:15:00 PM", true},
                                         StoredDate{"12/23/2026 20:15:00", true},
                                         StoredDate{"23.12.2026 20:15:00", true},
                                         StoredDate{"2026-12-23 20:15:00.1234567", true},
                                         StoredDate{"mercredi 23 décembre", false}, StoredDate{"", false},
                                         StoredDate{"13/45/2026 8:15:00 PM", false}));

TEST(RatePromptTest, RateSendsHappyPlayersToTheStoreAndOthersToSupport) {
    startup_test::Env env;
    RatePrompt p(env);
    p.rate->ShowRateWindow();
    env.Frames(2);
    // Index 3 is four stars, the lowest choice that leads to the store; index 2 below is three
    // stars, the highest that leads to the support mail.
    p.rate->StarPressed(3);
    p.rate->RateButtonPressed();
    EXPECT_FALSE(p.panel->ActiveSelf());
    EXPECT_EQ(env.desktop->Of("url"), std::vector<std::string>{"https://store.example/hearts"});

    // Drops the store link, so the count of one below is the mail alone.
    env.desktop->Clear();
    p.rate->StarPressed(2);
    p.rate->RateButtonPressed();
    // ASSERT rather than EXPECT: it ends the test before the next line indexes a list that might
    // be empty.
    ASSERT_EQ(env.desktop->Of("url").size(), 1u);
    EXPECT_THAT(env.desktop->Of("url")[0],
                StartsWith("mailto:help@example.com?subject=Rating&body=Please%20Enter"));
}

TEST(SupportMailTest, ContactUsBuildsTheExactLink) {
    startup_test::Env env;
    // Built for the SupportManager it creates, which Instance() returns on the next line; the
    // prompt itself is not used.
    RatePrompt p(env);
    hearts::SupportManager::Instance()->SendMail("Contact Us");
    ASSERT_EQ(env.desktop->Of("url").size(), 1u);
    const std::string link = env.desktop->Of("url")[0];
    EXPECT_THAT(link, StartsWith("mailto:help@example.com?subject=Contact Us&body="
                                 "Please%20Enter%20your%20message%20here%3A%0A%0A%0A%0A%0A"
                                 "----------------------PLEASE%20DO%20NOT%20MODIFY%20THIS%20INFORMATION"
                                 "----------------------%0AAPP%20INFO%0A%5Bversion%5D%20"));
    EXPECT_THAT(link, HasSubstr("%0A-------------------------%0ASYSTEM%20INFO%0A%5Bsystem%20info%5D%20"));
    EXPECT_THAT(link, HasSubstr("%0A-------------------------%0ALOG%0A"));
}

TEST(SupportMailTest, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    EXPECT_EQ(MailSender::PercentEncode("aZ09-._~ !\n+/=&?%"), "aZ09-._~%20%21%0A%2B%2F%3D%26%3F%25");
    // These bytes lie above 0x7F, where a plain char may be negative; each must still come out as
    // exactly two hex digits.
    EXPECT_EQ(MailSender::PercentEncode("\xE2\x88\x92"), "%E2%88%92"); // each UTF-8 byte
}

TEST(SupportMailTest, TheInfoTextsCarryEveryLabelInOrder) {
    const std::string system = InfoUtils::GetSystemInfo();
    std::size_t at = 0;
    for (const char* label :
         {"SYSTEM INFO", "\n[system info] ", "\n[type] ", "\n[os version] ", "\n[system memory size] ",
          "\n[graphic device name] ", " (version ", "\n[graphic memory size] ", "\n[graphic max texSize] ",
          "\n[graphic shader level] ", "\n[processor count] ", "\n[processor type] ", "\n[platform] ",
          "\n[screen size] ", " x ", "\n[screen pixel density dpi] "}) {
        // Each search starts where the previous label was found, so a label that is present but
        // out of order fails too.
        const std::size_t found = system.find(label, at);
        ASSERT_NE(found, std::string::npos) << label;
        at = found;
    }
    EXPECT_THAT(system, HasSubstr("\n[platform] Linux"));
    // MatchesRegex must match the whole text, so an extra line before or after these three would
    // fail.
    EXPECT_THAT(InfoUtils::GetAppInfo(),
                testing::MatchesRegex("APP INFO\n\\[version\\] [0-9.]+_.*\n\\[internetReachability\\] "
                                      "(NotReachable|ReachableViaLocalAreaNetwork)"));
}

TEST(SupportMailTest, TheSessionLogIsBase64AndALongOneIsCutAtALineAndSaysSo) {
    EXPECT_EQ(InfoUtils::SessionInfoFor(""), "LOG\n");
    EXPECT_EQ(InfoUtils::SessionInfoFor("Hand 1\n"), "LOG\n" + engine::Base64::Encode("Hand 1\n"));

    std::string log;
    // The running number makes each line unique, so the tail compared below can match at one place
    // only.
    for (int i = 0; log.size() < 100000; ++i) {
        log += "Trick " + std::to_string(i) + ": South plays the queen of spades\n";
    }
    const std::string block = InfoUtils::SessionInfoFor(log);
    // "LOG" and its line break take positions 0 to 3, so searching from 4 finds the end of the
    // second line, the notice about the cut. The header is thus both lines, and the rest is
    // Base64.
    const std::string header = block.substr(0, block.find('\n', 4) + 1);
    EXPECT_THAT(header, testing::MatchesRegex("LOG\n\\[the log was cut: its latest [0-9]+ of " +
                                              std::to_string(log.size()) + " bytes follow\\]\n"));
    auto kept = engine::Base64::Decode(block.substr(header.size()));
    ASSERT_TRUE(kept);
    const std::string tail(kept->begin(), kept->end());
    EXPECT_LE(tail.size(), InfoUtils::kMaxSessionLogBytes);
    // The limit applies to the log before encoding. A line here is about 44 bytes, so cutting
    // forward to the next line start loses less than 100 bytes; a larger loss would mean that more
    // than a partial line was dropped.
    EXPECT_GT(tail.size(), InfoUtils::kMaxSessionLogBytes - 100);
    EXPECT_THAT(tail, StartsWith("Trick "));
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    // The whole mail link stays small enough for a mail program.
    EXPECT_LT(MailSender::MailLink("a@b.c", "Contact Us", block).size(), 64u * 1024);
}

} // namespace

/*
 * Tests the scheduling of reminder notifications when the game loses focus and their cancelling
 * when focus returns. Each test builds an Env, mostly sets LocalClock to a fixed moment, adds a
 * handler to the world, runs a frame and then drives everything through Application::NotifyFocus.
 * Results are read from the pending list of LocalNotificationsClient, from notifications.json in
 * the test folder and from the notifications the desktop recorded. The clock has to be set before
 * focus is lost, because due times are worked out from it at that moment.
 */
#include "startup/FeaturesNotificationsHandler.h"
#include "startup/LocalNotificationsClient.h"
#include "startup/NotificationsHandler.h"

#include "StartupTestEnv.h"

#include "engine/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using hearts::LocalClock;
using hearts::LocalNotificationsClient;
using hearts::NotificationArray;
using hearts::features::NotificationsHandler;
using startup_test::At;

namespace {

// Numbers the texts from 0, so each title is distinct and its prefix tells which pool it came
// from: Texts("long", 2) gives "long title 0" and "long title 1".
std::vector<NotificationArray> Texts(const char* prefix, int count) {
    std::vector<NotificationArray> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({std::string(prefix) + " title " + std::to_string(i),
                       std::string(prefix) + " text " + std::to_string(i)});
    }
    return out;
}

// Holds a reference to the Env and a raw pointer to a component in its world, so the Env must be
// declared first and outlive it. The texts are filled in before the frame runs, and focus is lost
// only after that frame.
struct Scene {
    explicit Scene(startup_test::Env& env, int dailyTexts = 5, int longTexts = 3) : env(env) {
        engine::Object* o = env.world->CreateObject("Notifications");
        handler = o->AddComponent<NotificationsHandler>();
        handler->textNotifications = Texts("daily", dailyTexts);
        handler->textForLongLostUser = Texts("long", longTexts);
        env.Frame();
    }
    // Keeps the order of the pending list, which the tests rely on when they pick entries by
    // index.
    std::vector<std::string> Due() const {
        std::vector<std::string> out;
        for (const auto& n : LocalNotificationsClient::Instance()->Pending()) {
            out.push_back(LocalClock::ToIso(n.due));
        }
        return out;
    }
    startup_test::Env& env;
    NotificationsHandler* handler = nullptr;
};

TEST(NotificationsTest, ALossOfFocusSchedulesTwentyTwoAndWritesThemAndAGainCancelsThem) {
    startup_test::Env env;
    LocalClock::Set(At(2026, 12, 23, 15, 0));
    Scene scene(env);
    engine::Application::NotifyFocus(false);
    env.Frame();
    // From 15:00 the first four fall 15 minutes, 1, 4 and 6 hours later. Then come 08:00, 13:00
    // and 18:00 on five days, starting two days ahead, and last the same hour one, two and three
    // months on: 4 + 15 + 3 = 22.
    EXPECT_THAT(scene.Due(),
                testing::ElementsAre("2026-12-23T15:15:00", "2026-12-23T16:00:00", "2026-12-23T19:00:00",
                                     "2026-12-23T21:00:00", "2026-12-25T08:00:00", "2026-12-25T13:00:00",
                                     "2026-12-25T18:00:00", "2026-12-26T08:00:00", "2026-12-26T13:00:00",
                                     "2026-12-26T18:00:00", "2026-12-27T08:00:00", "2026-12-27T13:00:00",
                                     "2026-12-27T18:00:00", "2026-12-28T08:00:00", "2026-12-28T13:00:00",
                                     "2026-12-28T18:00:00", "2026-12-29T08:00:00", "2026-12-29T13:00:00",
                                     "2026-12-29T18:00:00", "2027-01-23T15:00:00", "2027-02-23T15:00:00",
                                     "2027-03-23T15:00:00"));
    for (const auto& n : LocalNotificationsClient::Instance()->Pending()) {
        EXPECT_EQ(n.smallIcon, "icon_1");
        EXPECT_EQ(n.largeIcon, "icon_0");
        EXPECT_EQ(n.customData, "");
    }
    auto file = engine::Json::parse(test_support::ReadText(env.folder / "notifications.json"));
    ASSERT_TRUE(file);
    ASSERT_EQ((*file)["notifications"].size(), 22u);
    EXPECT_EQ((*file)["notifications"][1]["due"], "2026-12-23T16:00:00");
    EXPECT_EQ((*file)["notifications"][21]["largeIcon"], "icon_0");

    engine::Application::NotifyFocus(true);
    env.Frame();
    EXPECT_TRUE(LocalNotificationsClient::Instance()->Pending().empty());
    // Cancelling must reach the disk too, so the file is parsed again and not judged by the
    // pending list alone.
    file = engine::Json::parse(test_support::ReadText(env.folder / "notifications.json"));
    ASSERT_TRUE(file);
    EXPECT_TRUE((*file)["notifications"].empty());
}

// One moment of losing focus with the due times expected for it; longTerm holds the three monthly
// ones at the end of the list.
struct Evening {
    hearts::LocalTime now;
    std::vector<std::string> shortTerm; // the three after the 15-minute one
    std::vector<std::string> longTerm;
};

class NotificationTimes : public testing::TestWithParam<Evening> {};

TEST_P(NotificationTimes, ShortTermMovesPastTenInTheEveningAndLongTermStaysInTheDaytime) {
    startup_test::Env env;
    LocalClock::Set(GetParam().now);
    Scene scene(env);
    engine::Application::NotifyFocus(false);
    // Read without running a frame, so scheduling has to be complete when NotifyFocus returns.
    const auto due = scene.Due();
    ASSERT_EQ(due.size(), 22u);
    EXPECT_EQ(std::vector<std::string>(due.begin() + 1, due.begin() + 4), GetParam().shortTerm);
    EXPECT_EQ(std::vector<std::string>(due.end() - 3, due.end()), GetParam().longTerm);
}

// At 21:30 one hour more would be 22:30, so the three short-term ones go to 08:00, 11:00 and 13:00
// the next day, while the monthly ones keep hour 21 and drop the minutes. At 23:15 the monthly
// hour becomes 10, as it does at 07:00, where the short-term ones are plainly 1, 4 and 6 hours
// later.
INSTANTIATE_TEST_SUITE_P(
    Evenings, NotificationTimes,
    testing::Values(Evening{At(2026, 12, 23, 21, 30),
                            {"2026-12-24T08:00:00", "2026-12-24T11:00:00", "2026-12-24T13:00:00"},
                            {"2027-01-23T21:00:00", "2027-02-23T21:00:00", "2027-03-23T21:00:00"}},
                    Evening{At(2026, 12, 23, 23, 15),
                            {"2026-12-24T08:00:00", "2026-12-24T11:00:00", "2026-12-24T13:00:00"},
                            {"2027-01-23T10:00:00", "2027-02-23T10:00:00", "2027-03-23T10:00:00"}},
                    // 31 January + 1 month is the last day of February.
                    Evening{At(2027, 1, 31, 7, 0),
                            {"2027-01-31T08:00:00", "2027-01-31T11:00:00", "2027-01-31T13:00:00"},
                            {"2027-02-28T10:00:00", "2027-03-31T10:00:00", "2027-04-30T10:00:00"}}));

TEST(NotificationsTest, EveryTextIsUsedOnceBeforeAnyIsUsedAgain) {
    startup_test::Env env;
    // Fewer texts than notifications, so both pools must start over: 19 daily ones share three
    // texts and three long-term ones share two.
    Scene scene(env, 3, 2);
    engine::Application::NotifyFocus(false);
    const auto& pending = LocalNotificationsClient::Instance()->Pending();
    ASSERT_EQ(pending.size(), 22u);
    // The 19 daily ones come in rounds of three distinct texts.
    for (std::size_t round = 0; round + 3 <= 19; round += 3) {
        // Rounds start at 0, 3 and so on up to 15, covering entries 0 to 17; entry 18 opens an
        // incomplete round and is not compared.
        std::set<std::string> titles;
        for (std::size_t i = round; i < round + 3; ++i) {
            titles.insert(pending[i].title);
        }
        EXPECT_EQ(titles.size(), 3u) << "round at " << round;
    }
    // The pool is emptied before the long-term ones, which then come from the long-term texts.
    std::set<std::string> longTitles;
    for (std::size_t i = 19; i < 22; ++i) {
        EXPECT_THAT(pending[i].title, testing::StartsWith("long"));
        longTitles.insert(pending[i].title);
    }
    // Three notifications with exactly two titles mean that both texts were used and one came
    // twice.
    EXPECT_EQ(longTitles.size(), 2u);
}

TEST(NotificationsTest, DueRemindersAreShownOnTheDesktopWhileInTheBackground) {
    startup_test::Env env;
    env.desktop->notificationsSucceed = true;
    LocalClock::Set(At(2026, 12, 23, 15, 0));
    Scene scene(env);
    engine::Application::NotifyFocus(false);
    env.Frame();
    LocalClock::Set(At(2026, 12, 23, 16, 30)); // the 15-minute and the 1-hour ones are due
    env.Frames(70);
    EXPECT_EQ(env.desktop->Of("notification").size(), 2u);
    // Shown reminders leave the pending list, 22 - 2 = 20, and the file follows.
    EXPECT_EQ(LocalNotificationsClient::Instance()->Pending().size(), 20u);
    auto file = engine::Json::parse(test_support::ReadText(env.folder / "notifications.json"));
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["notifications"].size(), 20u);
    // Nothing is shown while the game is in front.
    engine::Application::NotifyFocus(true);
    engine::Application::NotifyFocus(false);
    LocalClock::Set(At(2026, 12, 23, 15, 30));
    // Drops the two notifications recorded earlier, so the last check sees only what arrives after
    // this point.
    env.desktop->Clear();
    engine::Application::NotifyFocus(true);
    env.Frames(70);
    EXPECT_TRUE(env.desktop->Of("notification").empty());
}

TEST(NotificationsTest, ANotificationsFileThatCannotBeWrittenCostsOneLineAndNothingElse) {
    startup_test::Env env;
    // A directory with content takes the file's place, so the write fails.
    std::filesystem::create_directories(env.folder / "notifications.json" / "inside");
    // Capturing starts before the scene exists, so messages from its first frame count as well.
    engine::LogCapture log;
    Scene scene(env);
    engine::Application::NotifyFocus(false);
    env.Frames(3);
    EXPECT_EQ(LocalNotificationsClient::Instance()->Pending().size(), 22u);
    int lines = 0;
    for (const auto& e : log.entries()) {
        lines += e.text.find("notifications.json") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(std::filesystem::is_directory(env.folder / "notifications.json" / "inside"));
}

TEST(NotificationsTest, TheSimpleNotifierSendsOneAfterItsDelayAndCancelsOnFocus) {
    startup_test::Env env;
    LocalClock::Set(At(2026, 12, 23, 15, 0));
    // The qualified name matters: unqualified NotificationsHandler is the one from
    // hearts::features here.
    auto* simple = env.world->CreateObject("Simple")->AddComponent<hearts::NotificationsHandler>();
    simple->hoursDelay = 2;
    simple->minutesDelay = 30;
    simple->secondsDelay = 5;
    simple->tittle = "Come back";
    simple->text = "The cards are waiting.";
    env.Frame();
    engine::Application::NotifyFocus(false);
    const auto& pending = LocalNotificationsClient::Instance()->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Come back");
    // 15:00:00 plus 2 hours, 30 minutes and 5 seconds; the three delays add up.
    EXPECT_EQ(LocalClock::ToIso(pending[0].due), "2026-12-23T17:30:05");
    engine::Application::NotifyFocus(true);
    // Reads the reference taken before focus returned, so Pending() has to give the live list and
    // not a copy.
    EXPECT_TRUE(pending.empty());
}

} // namespace

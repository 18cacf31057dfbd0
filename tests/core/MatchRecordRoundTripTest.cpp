// Whatever the game can store, it reads back identically: the match record is taken at every frame
// of whole matches (a pause, a quit or the end of a trick may write it at any of them) and must pass
// the reader and come back unchanged.

#include "MatchScene.h"

#include <gtest/gtest.h>

namespace {

using namespace hearts;
using hearts::test::MatchScene;

struct Rules {
    bool jackOfDiamonds;
    bool shootTheMoon;
    std::uint64_t seed;
};

class MatchRecordRoundTrip : public testing::TestWithParam<Rules> {};

TEST_P(MatchRecordRoundTrip, EveryStoredMomentReadsBackAsItWasWritten) {
    engine::Random::seed(GetParam().seed);
    MatchScene scene;
    scene.liveSettings->SetJackOfDiamonds(GetParam().jackOfDiamonds);
    scene.liveSettings->SetShootTheMoon(GetParam().shootTheMoon);
    HeartsSettings::SetIsFetchedRemoteSettings(true);
    scene.Build();
    scene.world.GetClock().SetRate(4); // fewer frames; no stored moment lasts shorter than one
    int results = 0;
    for (auto* event : {&Hearts::gameWinEvent, &Hearts::gameLoseEvent}) {
        event->Add(scene.root, [&](auto, auto next) {
            ++results;
            next();
        });
    }
    int checked = 0;
    int refused = 0;
    std::string last;
    ASSERT_TRUE(scene.PlayUntil(
        [&] {
            std::string text = scene.hearts->GetData() ? scene.hearts->Save().dump() : last;
            if (text != last) { // a moment not seen before
                last = std::move(text);
                const nlohmann::json written = nlohmann::json::parse(last);
                std::string why;
                std::optional<HeartsData> back = HeartsData::FromJson(written, why);
                if (!back) {
                    ADD_FAILURE() << "refused: " << why << "\n" << written.dump();
                    ++refused;
                } else {
                    EXPECT_EQ(nlohmann::json::parse(back->ToJson().dump()), written);
                }
                ++checked;
            }
            return results > 0 || refused > 0;
        },
        36000, 0.25));
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Rules, MatchRecordRoundTrip,
                         testing::Values(Rules{false, false, 1}, Rules{true, false, 2}, Rules{true, true, 4}),
                         [](const testing::TestParamInfo<Rules>& info) {
                             return std::string(info.param.jackOfDiamonds ? "Jack" : "NoJack") +
                                    (info.param.shootTheMoon ? "Moon" : "NoMoon") +
                                    std::to_string(info.param.seed);
                         });

} // namespace

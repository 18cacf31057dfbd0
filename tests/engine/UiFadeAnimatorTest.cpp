#include "UiFixture.h"

#include "engine/CanvasGroup.h"
#include "engine/FadeAnimator.h"

#include <string>

using namespace engine;
using uitest::UiFixture;

namespace {

struct FadeFixture : UiFixture {
    Object* panel = Box("Panel", 0, 0, 500, 500);
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    FadeAnimator* fade = panel->AddComponent<FadeAnimator>();
    std::string log;

    void SetUp() override {
        group->alpha = 0;
        fade->fadeInDuration = 0.5f;
        fade->fadeOutDuration = 0.25f;
        fade->onShowingFinished.Add([this] { log += "shown;"; });
        fade->onHidingFinished.Add([this] { log += "hidden;"; });
    }
    // Real time: frames of 10 ms, whatever the game clock's rate.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            world.Frame(0.01);
        }
    }
};

} // namespace

TEST_F(FadeFixture, EnableFadesInThenOutAndReportsEachEndOnce) {
    fade->SetBool("Enable", true);
    EXPECT_TRUE(fade->GetBool("Enable"));
    Run(0.25);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_EQ(log, "");
    Run(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(log, "shown;");
    fade->SetBool("Enable", true); // already shown: nothing happens
    Run(1);
    EXPECT_EQ(log, "shown;");

    fade->SetBool("Enable", false);
    Run(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(log, "shown;hidden;");
    Run(1);
    EXPECT_EQ(log, "shown;hidden;");
}

TEST_F(FadeFixture, AReversedFadeContinuesFromWhereItWasAndOnlyTheLastEndIsReported) {
    fade->SetBool("Enable", true);
    Run(0.25);
    fade->SetBool("Enable", false); // from about 0.5 down at 4 per second
    Run(0.1);
    EXPECT_NEAR(group->alpha, 0.1f, 0.05f);
    fade->SetBool("Enable", true);
    Run(0.6);
    EXPECT_EQ(log, "shown;");
}

TEST_F(FadeFixture, FadesRunOnRealTimeOnlyWhileActiveAndDeactivationResetsThem) {
    world.GetClock().SetRate(0); // the game clock held: panels still fade
    fade->SetBool("Enable", true);
    Run(0.6);
    EXPECT_EQ(log, "shown;");

    // A notice removed at once after showing: the next show fades in again from nothing.
    panel->SetActive(false);
    EXPECT_FALSE(fade->GetBool("Enable"));
    panel->SetActive(true);
    fade->SetBool("Enable", true);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    panel->SetActive(false);
    Run(1); // inactive: nothing runs, nothing is reported
    EXPECT_EQ(log, "shown;");
    EXPECT_FLOAT_EQ(group->alpha, 0);

    // Other parameters are kept but drive nothing; a zero duration ends on the next frame.
    panel->SetActive(true);
    fade->SetBool("Other", true);
    EXPECT_TRUE(fade->GetBool("Other"));
    fade->fadeInDuration = 0;
    fade->SetBool("Enable", true);
    Frame();
    EXPECT_EQ(log, "shown;shown;");
}

#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Owner : Component {};

struct TweenFixture : ::testing::Test {
    World world;
    Object* obj = world.CreateObject("card");
    void Run(double seconds) { world.Advance(seconds, 0.01); }
};

} // namespace

TEST_F(TweenFixture, AppendRunsInTurnJoinRunsTogether) {
    Object* other = world.CreateObject("other");
    Sequence s = Sequence::Create();
    s.Append(MoveLocal(*obj, {10, 0, 0}, 1.0f).SetEase(Ease::Linear));
    s.Join(MoveLocal(*other, {0, 10, 0}, 1.0f).SetEase(Ease::Linear));
    s.Append(ScaleTo(*obj, {2, 2, 2}, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Run(0.5);
    EXPECT_NEAR(obj->GetTransform().LocalPosition().x, 5, 0.2);
    EXPECT_NEAR(other->GetTransform().LocalPosition().y, 5, 0.2);
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalScale().x, 1);
    Run(1.05);
    EXPECT_TRUE(NearlyEqual(obj->GetTransform().LocalPosition(), {10, 0, 0}));
    EXPECT_TRUE(NearlyEqual(obj->GetTransform().LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenFixture, StartValueIsReadWhenTheMemberBegins) {
    Sequence s = Sequence::Create();
    s.Append(MoveLocal(*obj, {10, 0, 0}, 0.5f));
    s.Append(MoveLocal(*obj, {10, 10, 0}, 0.5f).SetEase(Ease::Linear));
    Run(0.75);
    Vec3 p = obj->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 5, 0.3);
}

TEST_F(TweenFixture, CallbacksKillAndDestroyedTargets) {
    int updates = 0, completes = 0;
    Sequence s = Sequence::Create();
    s.Append(MoveLocal(*obj, {1, 0, 0}, 0.2f)).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Run(0.5);
    EXPECT_GT(updates, 5);
    EXPECT_EQ(completes, 1);

    Sequence k = Sequence::Create();
    k.Append(MoveLocal(*obj, {5, 0, 0}, 1.0f)).OnComplete([&] { ++completes; });
    k.OnUpdate([&] { k.Kill(); }); // killed from its own callback
    Run(0.5);
    EXPECT_FALSE(k.IsActive());
    EXPECT_EQ(completes, 1);

    Sequence c = Sequence::Create();
    c.Append(MoveLocal(*obj, {7, 0, 0}, 1.0f)).OnComplete([&] { ++completes; });
    c.Kill(true); // complete: jumps to the end
    EXPECT_TRUE(NearlyEqual(obj->GetTransform().LocalPosition(), {7, 0, 0}));
    EXPECT_EQ(completes, 2);

    Sequence d = Sequence::Create();
    d.Append(MoveLocal(*obj, {9, 0, 0}, 1.0f));
    world.Destroy(obj);
    Run(1.2); // the released target is never touched (the sanitizers would say)
    EXPECT_TRUE(d.IsComplete());
}

TEST_F(TweenFixture, RotatePunchFloatAndTaskWaitsForSequence) {
    Quat target = Quat::Euler(0, 180, 0);
    float f = 0;
    Sequence s = Sequence::Create();
    s.Append(RotateLocal(*obj, target, 0.3f));
    s.Join(PunchScale(*obj, {0.5f, 0.5f, 0}, 0.3f));
    s.Join(Float(0, 3, 0.3f, [&](float v) { f = v; }));
    bool resumed = false;
    Owner* owner = obj->AddComponent<Owner>();
    auto waiter = [&]() -> Task {
        co_await s;
        resumed = true;
    };
    owner->StartTask(waiter());
    Run(0.2);
    EXPECT_FALSE(resumed);
    Run(0.2);
    EXPECT_TRUE(resumed);
    EXPECT_LT(Quat::Angle(obj->GetTransform().LocalRotation(), target), 0.5f);
    EXPECT_TRUE(NearlyEqual(obj->GetTransform().LocalScale(), {1, 1, 1}));
    EXPECT_FLOAT_EQ(f, 3);
}

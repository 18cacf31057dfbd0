#include "engine/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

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

// A turn to the rotation the card already has (the same quaternion or its negative, which is the
// same turn) leaves the rotation alone on every frame, and still takes its time and ends complete.
TEST_F(TweenFixture, TurnToTheRotationItHasKeepsItAndTakesItsTime) {
    struct Case {
        const char* name;
        Quat start;
        Quat to;
    };
    const Quat flipped = Quat::Euler(0, 180, 0);
    const Case cases[] = {
        {"unturned to itself", Quat::Identity(), Quat::Identity()},
        {"unturned to its negative", Quat{0, 0, 0, -1}, Quat::Identity()},
        {"face down to itself", flipped, flipped},
        {"face down to its negative", flipped, Quat{-flipped.x, -flipped.y, -flipped.z, -flipped.w}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        obj->GetTransform().SetLocalRotation(c.start);
        const Quat before = obj->GetTransform().LocalRotation();
        int completes = 0;
        Sequence s = Sequence::Create();
        s.Append(Rotate(*obj, c.to, 0.5f)).OnComplete([&] { ++completes; });
        for (int frame = 0; frame < 49; ++frame) {
            Run(0.01);
            const Quat now = obj->GetTransform().LocalRotation();
            ASSERT_EQ(std::memcmp(&now, &before, sizeof(Quat)), 0) << "frame " << frame;
        }
        EXPECT_TRUE(s.IsActive());
        EXPECT_EQ(completes, 0);
        Run(0.02);
        EXPECT_TRUE(s.IsComplete());
        EXPECT_EQ(completes, 1);
    }
}

// A turn keeps an even pace along the shortest arc (flips, quarter turns, small turns) and ends on
// its target.
TEST_F(TweenFixture, TurnKeepsAnEvenPaceAndEndsOnTarget) {
    struct Case {
        Quat target;
        float degrees;
    };
    const Case cases[] = {
        {Quat::Euler(0, 180, 0), 180}, {Quat::Euler(0, 0, 90), 90}, {Quat::Euler(0, 0, 2), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        obj->GetTransform().SetLocalRotation(Quat::Identity());
        Sequence s = Sequence::Create();
        s.Append(RotateLocal(*obj, c.target, 0.4f).SetEase(Ease::Linear));
        for (int frame = 1; frame < 40; ++frame) {
            Run(0.01);
            const float t = s.Elapsed() / 0.4f;
            const Quat now = obj->GetTransform().LocalRotation();
            EXPECT_NEAR(Quat::Angle(Quat::Identity(), now), c.degrees * t, 0.1f) << "frame " << frame;
            EXPECT_NEAR(Quat::Angle(now, c.target), c.degrees * (1 - t), 0.1f) << "frame " << frame;
        }
        Run(0.02);
        EXPECT_TRUE(s.IsComplete());
        EXPECT_LT(Quat::Angle(obj->GetTransform().LocalRotation(), c.target), 1e-3f);
    }
}

// OnReach runs once, on the first step at or past its point (also when the sequence is completed at
// once), and never when the sequence is killed before it.
TEST_F(TweenFixture, OnReachRunsOnceAtItsPoint) {
    std::vector<float> seenAt;
    Sequence s = Sequence::Create();
    s.Append(MoveLocal(*obj, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnReach(0.5f, [&] {
        seenAt.push_back(obj->GetTransform().LocalPosition().x);
    }));
    Run(0.45);
    EXPECT_TRUE(seenAt.empty());
    Run(0.5);
    ASSERT_EQ(seenAt.size(), 1u);
    EXPECT_NEAR(seenAt[0], 5, 0.15); // the value of that step is applied first
    Run(0.6);
    EXPECT_EQ(seenAt.size(), 1u);

    int completed = 0, killed = 0;
    Sequence c = Sequence::Create();
    c.Append(MoveLocal(*obj, {0, 0, 0}, 1.0f).OnReach(0.5f, [&] { ++completed; }));
    Sequence k = Sequence::Create();
    k.Append(MoveLocal(*obj, {0, 0, 0}, 1.0f).OnReach(0.5f, [&] { ++killed; }));
    Run(0.1);
    c.Kill(true);
    k.Kill();
    Run(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 0);
}

// Joined members each follow their own ease and length, also next to members that share them.
TEST_F(TweenFixture, JoinedMembersKeepTheirOwnEaseAndLength) {
    struct Member {
        Ease ease;
        float duration;
    };
    const Member members[] = {{Ease::Linear, 1.0f},   {Ease::InQuad, 1.0f},   {Ease::Linear, 1.0f},
                              {Ease::OutCubic, 1.0f}, {Ease::OutCubic, 0.5f}, {Ease::OutCubic, 0.5f},
                              {Ease::Linear, 0.25f}};
    std::vector<Object*> objects;
    Sequence s = Sequence::Create();
    for (const Member& m : members) {
        objects.push_back(world.CreateObject("o"));
        s.Join(MoveLocal(*objects.back(), {100, 0, 0}, m.duration).SetEase(m.ease));
    }
    Run(0.3);
    const float t = s.Elapsed();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const float want = 100 * EaseValue(members[i].ease, t / members[i].duration);
        EXPECT_FLOAT_EQ(objects[i]->GetTransform().LocalPosition().x, want) << i;
    }
}

// A card held by a world turn to the rotation it has stays held while things around it change: its
// parent turning, or its own rotation set by something else, are undone on the next frame.
TEST_F(TweenFixture, WorldTurnThatStaysHoldsThroughChanges) {
    Object* parent = world.CreateObject("hand");
    obj->SetParent(parent, false);
    parent->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 20));
    obj->GetTransform().SetLocalRotation(Quat::Euler(0, 180, 0));
    const Quat held = obj->GetTransform().Rotation();
    const std::function<void()> changes[] = {
        [&] { parent->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 50)); },
        [&] { obj->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 90)); },
        [&] { parent->GetTransform().SetLocalRotation(Quat::Identity()); },
    };
    Sequence s = Sequence::Create();
    s.Append(Rotate(*obj, held, 1.0f));
    Run(0.1);
    for (const auto& change : changes) {
        change();
        Run(0.05);
        EXPECT_LT(Quat::Angle(obj->GetTransform().Rotation(), held), 0.01f);
    }
    Run(1.0);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_LT(Quat::Angle(obj->GetTransform().Rotation(), held), 0.01f);
}

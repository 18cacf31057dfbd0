#include "engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Owner : Component {};

struct TaskFixture : ::testing::Test {
    World world;
    Object* obj = world.CreateObject("owner");
    Owner* owner = obj->AddComponent<Owner>();
    std::vector<std::string> log;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(1.0 / 60.0);
        }
    }
};

Task Child(std::vector<std::string>& log, double seconds) {
    log.push_back("child begins");
    co_await WaitSeconds(seconds);
    log.push_back("child ends");
}

Task Parent(std::vector<std::string>& log) {
    log.push_back("parent begins");
    co_await Child(log, 0.5);
    log.push_back("parent ends");
}

} // namespace

TEST_F(TaskFixture, StartRunsToFirstWaitAndAwaitedChildResumesParent) {
    TaskHandle h = owner->StartTask(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    EXPECT_TRUE(h.IsRunning());
    world.Advance(0.45);
    EXPECT_EQ(log.size(), 2u);
    world.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent ends"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskFixture, TaskStartedInsideAnotherStepRunsBeforeTheCallReturns) {
    auto inner = [](std::vector<std::string>& l) -> Task {
        l.push_back("inner");
        co_await NextFrame();
        l.push_back("inner later");
    };
    auto outer = [&](std::vector<std::string>& l) -> Task {
        co_await NextFrame();
        owner->StartTask(inner(l));
        l.push_back("after start");
    };
    owner->StartTask(outer(log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "after start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "inner later");
}

TEST_F(TaskFixture, StoppingOwnTasksFinishesTheStepAndNeverResumes) {
    // The task stops every task of its owner, itself and the child it waits for included.
    auto waiter = [](std::vector<std::string>& l) -> Task {
        co_await WaitSeconds(100);
        l.push_back("waiter resumed");
    };
    auto selfStopper = [&](std::vector<std::string>& l) -> Task {
        co_await NextFrame();
        owner->StopAllTasks();
        l.push_back("rest of the step");
        co_await NextFrame();
        l.push_back("never");
    };
    auto withChild = [&](std::vector<std::string>& l) -> Task {
        co_await waiter(l);
        l.push_back("never either");
    };
    TaskHandle a = owner->StartTask(withChild(log));
    TaskHandle b = owner->StartTask(selfStopper(log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"rest of the step"}));
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(TaskFixture, StoppedChainDestroysEveryFrameItWaitedFor) {
    struct Guard {
        int* count;
        ~Guard() { ++*count; }
    };
    int destroyed = 0;
    auto leaf = [](int* d) -> Task {
        Guard g{d};
        co_await WaitSeconds(10);
    };
    auto mid = [&](int* d) -> Task {
        Guard g{d};
        co_await leaf(d);
    };
    TaskHandle h = owner->StartTask(mid(&destroyed));
    Frames(2);
    EXPECT_EQ(destroyed, 0);
    h.Stop();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(TaskFixture, TimedWaitsHoldAtRateZeroWhileFrameWaitsAdvance) {
    int frames = 0;
    bool timed = false;
    auto counter = [&]() -> Task {
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    };
    auto timer = [&]() -> Task {
        co_await WaitSeconds(0.1);
        timed = true;
    };
    owner->StartTask(counter());
    owner->StartTask(timer());
    world.GetClock().SetRate(0);
    Frames(30);
    EXPECT_FALSE(timed);
    EXPECT_EQ(frames, 30);
    world.GetClock().SetRate(1);
    Frames(7);
    EXPECT_TRUE(timed);
}

TEST_F(TaskFixture, WaitUntilEndOfFrameAndExceptions) {
    bool flag = false;
    std::vector<std::string> order;
    auto cond = [&]() -> Task {
        co_await WaitUntil([&] { return flag; });
        order.push_back("condition");
        co_await EndOfFrame();
        order.push_back("end of frame");
        throw std::runtime_error("boom");
    };
    TaskHandle h = owner->StartTask(cond());
    Frames(3);
    EXPECT_TRUE(order.empty());
    flag = true;
    world.Update(1.0 / 60.0);
    EXPECT_EQ(order, (std::vector<std::string>{"condition"}));
    world.EndFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"condition", "end of frame"}));
    EXPECT_FALSE(h.IsRunning()); // the exception ended the task and was logged, not thrown out of the frame
}

TEST_F(TaskFixture, NamedConditionAwaiterKeepsItsCapturesAlive) {
    auto shared = std::make_shared<int>(0);
    auto waiter = [](std::shared_ptr<int> p) -> Task {
        WaitAwaiter until = WaitUntil([p] { return *p == 1; }); // named: see the caveat in Task.h
        co_await until;
        *p = 2;
    };
    owner->StartTask(waiter(shared));
    Frames(2);
    *shared = 1;
    Frames(2);
    EXPECT_EQ(*shared, 2);
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(TaskFixture, DestroyingTheOwnerFromItsOwnTaskIsSafe) {
    Ref<Owner> ref(owner);
    auto suicide = [&]() -> Task {
        co_await NextFrame();
        world.Destroy(obj);
        log.push_back("after destroy");
        co_await NextFrame();
        log.push_back("never");
    };
    owner->StartTask(suicide());
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(TaskFixture, DeactivatingTheObjectStopsItsTasks) {
    auto forever = [&]() -> Task {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    };
    TaskHandle h = owner->StartTask(forever());
    Frames(2);
    obj->SetActive(false);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(h.IsRunning());
}

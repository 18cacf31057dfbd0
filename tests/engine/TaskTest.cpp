/*
 * Exercises coroutine tasks: how they start, wait, await one another, return values, and end by
 * finishing, being stopped or throwing. The fixture has one world and one component that owns the
 * tasks; tests move time on by hand and then look at what was recorded. The lambdas that serve as
 * coroutines are named locals, since their captures live in the lambda object, not in the
 * coroutine frame, and must last as long as the task can resume.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Owner : Component {};

struct TaskFixture : ::testing::Test {
    // Declared first because obj and owner are created from it. The world owns both; the raw
    // pointers here only borrow them.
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
    // 0.45 s falls short of the 0.5 s wait; 0.1 s more passes it, and the parent carries on in the
    // same Advance in which the child ends.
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
        // Runs inner to its first wait, nested in this step, so "inner" is logged before "after
        // start". Its NextFrame then means the frame after this one.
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
        // Stopping a task from inside does not cut off the step that is running; the task ends at
        // its next wait.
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
    // Counts the coroutine frames destroyed, as a frame destroys its live locals when it goes.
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
    // Frees the frames of mid and leaf at once, without another world frame, hence 2.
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
    // Rate 0 stops game time but not frames: the counter resumes 30 times, the timer not at all.
    world.GetClock().SetRate(0);
    Frames(30);
    EXPECT_FALSE(timed);
    EXPECT_EQ(frames, 30);
    world.GetClock().SetRate(1);
    // 0.1 s is 6 frames of 1/60 s; the seventh leaves room for rounding.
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
    // Update and EndFrame are called apart, in place of Frame, to look at the order between them.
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
    // Only the test's own pointer is left: the finished task has released both its parameter and
    // the lambda's copy.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(TaskFixture, DestroyingTheOwnerFromItsOwnTaskIsSafe) {
    Ref<Owner> ref(owner);
    auto suicide = [&]() -> Task {
        co_await NextFrame();
        // Destroys the owner while its task is running: the step still goes on to its next wait,
        // and the Ref turns false instead of dangling.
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
    // Two ticks so far; deactivating ends the task, so two more frames add none.
    obj->SetActive(false);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(h.IsRunning());
}

namespace {

TaskOf<int> Doubled(int x, double seconds) {
    co_await WaitSeconds(seconds);
    co_return 2 * x;
}

// Gets 2 * 21 = 42 after 0.1 s and hands it on in a unique_ptr, which can only be moved to the
// awaiting task.
TaskOf<std::unique_ptr<std::string>> Named(std::vector<std::string>& log) {
    const int n = co_await Doubled(21, 0.1); // a value task awaiting another
    log.push_back("inner got " + std::to_string(n));
    co_return std::make_unique<std::string>("answer " + std::to_string(n));
}

TaskOf<int> Failing() {
    // Waits first, so the exception is thrown on a later resume and has to travel through the
    // awaiting task's co_await.
    co_await NextFrame();
    throw std::runtime_error("no value");
}

} // namespace

TEST_F(TaskFixture, ValueTasksAnswerTheTaskThatAwaitsThem) {
    auto outer = [](std::vector<std::string>& l) -> Task {
        std::unique_ptr<std::string> v = co_await Named(l); // move-only values come back whole
        l.push_back(*v);
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            l.push_back(std::string("caught ") + e.what());
        }
        l.push_back("at once " + std::to_string(co_await Doubled(4, 0)));
    };
    TaskHandle h = owner->StartTask(outer(log));
    world.Advance(0.05);
    EXPECT_TRUE(log.empty());
    // Brings the total to 0.25 s: past the 0.1 s wait, with time left for the frame wait in
    // Failing.
    world.Advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner got 42", "answer 42", "caught no value", "at once 8"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskFixture, StoppingAChainThatWaitsForAValueFreesEveryFrame) {
    auto held = std::make_shared<int>(7);
    auto holder = [](std::shared_ptr<int> keep) -> TaskOf<std::shared_ptr<int>> {
        co_await WaitSeconds(100);
        co_return keep;
    };
    bool resumed = false;
    auto outer = [&](std::shared_ptr<int> keep) -> Task {
        // Moves the pointer on into holder's frame, so the count can fall back to 1 only if that
        // frame is freed while it still waits.
        std::shared_ptr<int> got = co_await holder(std::move(keep));
        resumed = true;
    };
    TaskHandle h = owner->StartTask(outer(held));
    Frames(2);
    EXPECT_GT(held.use_count(), 1);
    world.Destroy(obj); // the owner goes: its chains stop, the frames go with them
    Frames(2);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(held.use_count(), 1);
}

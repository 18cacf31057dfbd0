// Raising an event with a continuation and waiting for the answer, including the answers that come
// late, twice, never, or after the waiting task is gone.

#include "engine/ContinuationAwaiter.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Continuation = std::function<void()>;

struct Owner : Component {};

struct AwaiterFixture : ::testing::Test {
    World world;
    Object* obj = world.CreateObject("owner");
    Owner* owner = obj->AddComponent<Owner>();
    Event<std::shared_ptr<std::string>, Continuation> asked;
    std::vector<Continuation> kept; // what the listener holds on to
    std::vector<std::string> log;

    // Raises `asked` with a record, then notes that the task went on.
    Task Ask(std::shared_ptr<std::string> record) {
        log.push_back("raise");
        co_await RaiseAndWait(asked, record);
        log.push_back("went on");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(1.0 / 60.0);
        }
    }
};

} // namespace

TEST_F(AwaiterFixture, TheTaskGoesOnOnceTheContinuationIsCalled) {
    struct Case {
        const char* name;
        bool listen;       // a listener is added
        bool answerAtOnce; // it calls the continuation while the event is raised
        int answerAfter;   // else: frames until it calls it (-1: never)
        int wentOnAfter;   // frames from the raise until the task went on (0: in the raising step)
    };
    const Case cases[] = {
        {"nobody listens", false, false, -1, 0},
        {"answered while raised", true, true, -1, 0},
        {"answered later", true, false, 3, 4},
        {"never answered", true, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.Clear();
        kept.clear();
        log.clear();
        std::string seen;
        if (c.listen) {
            asked.Add([&, c](std::shared_ptr<std::string> record, Continuation next) {
                seen = *record;
                c.answerAtOnce ? next() : kept.push_back(std::move(next));
            });
        }
        TaskHandle h = owner->StartTask(Ask(std::make_shared<std::string>("record")));
        int frames = 0;
        while (log.back() != "went on" && frames < 10) {
            if (frames == c.answerAfter) {
                kept.front()();
            }
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(seen, c.listen ? "record" : "");
        if (c.wentOnAfter < 0) {
            EXPECT_EQ(log, (std::vector<std::string>{"raise"}));
            EXPECT_TRUE(h.IsRunning());
            h.Stop();
        } else {
            EXPECT_EQ(frames, c.wentOnAfter);
            EXPECT_EQ(log, (std::vector<std::string>{"raise", "went on"}));
            EXPECT_FALSE(h.IsRunning());
        }
    }
}

TEST_F(AwaiterFixture, ASecondCallOfTheContinuationDoesNothing) {
    asked.Add([&](std::shared_ptr<std::string>, Continuation next) { kept.push_back(next); });
    auto twice = [&]() -> Task {
        co_await Ask(std::make_shared<std::string>("first"));
        co_await Ask(std::make_shared<std::string>("second"));
    };
    owner->StartTask(twice());
    kept[0]();
    kept[0]();
    Frames(3);
    // The stale continuation of the first raise must not answer the second.
    kept[0]();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"raise", "went on", "raise"}));
    kept[1]();
    kept[1]();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"raise", "went on", "raise", "went on"}));
}

TEST_F(AwaiterFixture, TheContinuationOutlivesTheWaitingTask) {
    asked.Add([&](std::shared_ptr<std::string>, Continuation next) { kept.push_back(next); });
    auto record = std::make_shared<std::string>("record");
    owner->StartTask(Ask(record));
    Frames(1);
    owner->StopAllTasks();
    owner->StartTask(Ask(record));
    Frames(1);
    world.Destroy(obj);
    Frames(2);
    ASSERT_EQ(kept.size(), 2u);
    for (Continuation& next : kept) {
        next(); // the tasks and their owner are gone: nothing to resume, nothing touched
    }
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"raise", "raise"}));
    kept.clear();
    EXPECT_EQ(record.use_count(), 1); // the stopped frames let go of their arguments
}

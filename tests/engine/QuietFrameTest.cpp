// Quiet frames: what the world says it waits for between frames, and a headless loop that leaves
// the quiet frames out coming to exactly the same frames, times and results as one that runs them.

#include "engine/Application.h"
#include "engine/MainLoop.h"
#include "engine/Platform.h"
#include "engine/Tween.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct Owner : Component {};

// Polls every frame and says nothing about it: the world must run every frame while it lives.
struct Poller : Component {
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Watches a flag and says so.
struct Watcher : Component {
    bool flag = false;
    bool seen = false;
    // While flag and seen differ, Update still has to run to copy one to the other; once it has,
    // the watcher needs no more frames.
    FrameWake NextFrameWake() const override {
        return flag != seen ? FrameWake::EveryFrame() : FrameWake::Idle();
    }

protected:
    void Update() override { seen = flag; }
};

Task WaitGame(double s) {
    co_await WaitSeconds(s);
}
Task WaitReal(double s) {
    co_await WaitRealSeconds(s);
}
Task WaitFrame() {
    co_await NextFrame();
}
// The condition could read state the world knows nothing of, so it has to be tested each frame,
// even though this one never comes true.
Task WaitAnything() {
    WaitAwaiter until = WaitUntil([] { return false; });
    co_await until;
}
// Asks for frames only once its condition holds. The flag is shared because the task outlives the
// set-up function that makes it.
Task WaitWorld(std::shared_ptr<bool> flag) {
    WaitAwaiter until = WaitUntilWorld([flag] { return *flag; });
    co_await until;
}

// One set-up and the wake it must lead to. The times are offsets from the clock as it stands after
// setUp, and a negative one stands for kNever.
struct WakeCase {
    const char* what;
    std::function<void(World&, Owner&)> setUp;
    bool everyFrame;
    double gameIn; // seconds from now; < 0: none
    double realIn;
};

} // namespace

TEST(QuietFrameTest, TheWorldSaysWhatItWaitsFor) {
    const std::vector<WakeCase> cases = {
        {"nothing", [](World&, Owner&) {}, false, -1, -1},
        {"a timed wait", [](World&, Owner& o) { o.StartTask(WaitGame(0.5)); }, false, 0.5, -1},
        {"two timed waits: the earlier",
         [](World&, Owner& o) {
             // The longer wait starts first, so reporting the first wait found would give 2 and
             // not 0.25.
             o.StartTask(WaitGame(2));
             o.StartTask(WaitGame(0.25));
         },
         false, 0.25, -1},
        {"a wait on real time", [](World&, Owner& o) { o.StartTask(WaitReal(1)); }, false, -1, 1},
        {"a frame wait", [](World&, Owner& o) { o.StartTask(WaitFrame()); }, true, -1, -1},
        {"a condition that may read anything", [](World&, Owner& o) { o.StartTask(WaitAnything()); }, true,
         -1, -1},
        {"a condition on the world, false",
         [](World&, Owner& o) { o.StartTask(WaitWorld(std::make_shared<bool>(false))); }, false, -1, -1},
        {"a condition on the world, true",
         [](World&, Owner& o) {
             // The flag turns true only after the task has tested it and gone to wait, so NextWake
             // has to look at the condition afresh.
             auto flag = std::make_shared<bool>(false);
             o.StartTask(WaitWorld(flag));
             *flag = true;
         },
         true, -1, -1},
        {"a running tween",
         [](World& w, Owner&) {
             Object* target = w.CreateObject("moved");
             Sequence::Create().Append(MoveLocal(*target, {1, 0, 0}, 1));
         },
         true, -1, -1},
        {"a stopped task", [](World&, Owner& o) { o.StartTask(WaitFrame()).Stop(); }, false, -1, -1},
        {"a component to start", [](World& w, Owner&) { w.CreateObject("new")->AddComponent<Watcher>(); },
         true, -1, -1},
        {"a component that polls",
         [](World& w, Owner&) {
             w.CreateObject("poller")->AddComponent<Poller>();
             // Lets the poller start; otherwise the case would pass merely because a new component
             // is waiting to start.
             w.Frame(kStep);
         },
         true, -1, -1},
        {"a poller made inactive",
         [](World& w, Owner&) {
             Object* o = w.CreateObject("poller");
             o->AddComponent<Poller>();
             w.Frame(kStep);
             o->SetActive(false);
         },
         false, -1, -1},
        {"a watcher with nothing new",
         [](World& w, Owner&) {
             w.CreateObject("watcher")->AddComponent<Watcher>();
             w.Frame(kStep);
         },
         false, -1, -1},
        {"a watcher with news",
         [](World& w, Owner&) {
             Watcher* watcher = w.CreateObject("watcher")->AddComponent<Watcher>();
             w.Frame(kStep);
             watcher->flag = true;
         },
         true, -1, -1},
        {"an object destroyed", [](World& w, Owner&) { w.Destroy(w.CreateObject("gone")); }, true, -1, -1},
        {"a scene switch",
         [](World& w, Owner&) {
             w.Scenes().Register("next", [](World&) {});
             w.Scenes().LoadScene("next");
         },
         true, -1, -1},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Owner* owner = world.CreateObject("owner")->AddComponent<Owner>();
        // Without this frame the owner would itself be a component to start, and even the case
        // with nothing set up would ask for every frame.
        world.Frame(kStep); // the owner has started
        c.setUp(world, *owner);
        const Clock& clock = world.GetClock();
        const FrameWake wake = world.NextWake();
        EXPECT_EQ(wake.everyFrame, c.everyFrame);
        if (c.gameIn >= 0) {
            EXPECT_DOUBLE_EQ(wake.gameTime, clock.Time() + c.gameIn);
        } else {
            EXPECT_EQ(wake.gameTime, FrameWake::kNever);
        }
        if (c.realIn >= 0) {
            EXPECT_DOUBLE_EQ(wake.realTime, clock.RealTime() + c.realIn);
        } else {
            EXPECT_EQ(wake.realTime, FrameWake::kNever);
        }
    }
}

namespace {

// Waits of odd lengths, frame waits, a tween with a frame-by-frame callback, a slowed and a held
// clock, and a watcher woken from a task: everything records the frame and the clock it ran at.
struct Script : Component {
    // Neither pointer is owned. RunScript sets both before the loop, as Start begins the task that
    // uses them.
    std::vector<std::string>* log = nullptr;
    Watcher* watcher = nullptr;

    void Note(const std::string& what) {
        const Clock& c = GetWorld().GetClock();
        char line[160];
        // %a writes the exact value of a double in hex, so two logs match only if the clocks were
        // identical, not just close.
        std::snprintf(line, sizeof line, "%s frame %lld time %a real %a", what.c_str(),
                      static_cast<long long>(c.FrameCount()), c.Time(), c.RealTime());
        log->push_back(line);
    }

    Task Run() {
        Note("begin");
        co_await WaitSeconds(0.7);
        Note("after 0.7 s");
        co_await NextFrame();
        Note("next frame");
        Object* target = GetWorld().CreateObject("moved");
        Sequence move = Sequence::Create().Append(MoveLocal(*target, {3, 0, 0}, 0.35f));
        move.OnUpdate([this] { Note("tween"); });
        co_await move;
        Note("tween done");
        // At half speed 1.3 game seconds take 2.6 real ones, about 156 frames.
        GetWorld().GetClock().SetRate(0.5);
        co_await WaitSeconds(1.3);
        Note("after 1.3 s at half speed");
        // At rate 0 game time stands still, so a wait on game time would not end here. The
        // real-time wait does, after about 27 frames.
        GetWorld().GetClock().SetRate(0);
        co_await WaitRealSeconds(0.45);
        Note("after 0.45 real s while held");
        GetWorld().GetClock().SetRate(1);
        // Gives the watcher news from inside a task, so the next frame must run even though the
        // script itself then waits 2.05 s.
        watcher->flag = true;
        co_await WaitSeconds(2.05);
        Note("after 2.05 s");
    }

protected:
    void Start() override { StartTask(Run()); }
};

struct RunResult {
    std::vector<std::string> log;
    // Counts the left-out frames too, so it must be equal for both kinds of run.
    std::int64_t frames = 0;
    std::int64_t skipped = 0;
    double time = 0, realTime = 0;
    std::int64_t frameCount = 0;
    // Frame count when the stop check first found that the watcher had seen the flag; -1 if it
    // never did.
    std::int64_t watcherSawFlagAt = -1;
};

RunResult RunScript(bool everyFrame, LoopLimits limits) {
    Application::Reset(); // a loop ends with the quit notified
    RunResult r;
    World world;
    Object* o = world.CreateObject("script");
    Watcher* watcher = world.CreateObject("watcher")->AddComponent<Watcher>();
    Script* script = o->AddComponent<Script>();
    script->log = &r.log;
    script->watcher = watcher;
    HeadlessPlatform platform(kStep, everyFrame);
    // Never stops the loop; it only serves as a place to look at the watcher. limits is a copy, so
    // the caller's object never holds this lambda with its references to locals.
    limits.stop = [&] {
        if (watcher->seen && r.watcherSawFlagAt < 0) {
            r.watcherSawFlagAt = world.GetClock().FrameCount();
        }
        return false;
    };
    r.frames = RunMainLoop(world, platform, limits, r.skipped);
    r.time = world.GetClock().Time();
    r.realTime = world.GetClock().RealTime();
    r.frameCount = world.GetClock().FrameCount();
    return r;
}

} // namespace

// Runs the script with and without its quiet frames. Adding 1/60 n times can round differently
// from adding n/60 once, so the exact comparison of times guards against adding the skipped frames
// in one go.
TEST(QuietFrameTest, LeavingQuietFramesOutComesToTheSameFramesAndTimes) {
    struct LimitCase {
        const char* what;
        std::int64_t maxFrames;
        double maxSeconds;
    };
    // The script takes about 370 frames (42, 1, 21, 156, 27 and 123) and 4.42 s of game time. Its
    // last wait starts near frame 247, at about 2.37 s, so 333 frames and 4.2 s both cut that wait
    // short.
    for (const LimitCase& c : {LimitCase{"to a frame limit inside a wait", 333, -1},
                               LimitCase{"to a game time limit inside a wait", -1, 4.2},
                               LimitCase{"past the end of the script", 600, -1}}) {
        SCOPED_TRACE(c.what);
        LoopLimits limits;
        limits.maxFrames = c.maxFrames;
        limits.maxGameSeconds = c.maxSeconds;
        const RunResult all = RunScript(true, limits);
        const RunResult quiet = RunScript(false, limits);
        EXPECT_EQ(all.skipped, 0);
        // Without a skipped frame both runs would be the same run, and the checks below would
        // prove nothing.
        EXPECT_GT(quiet.skipped, 0);
        EXPECT_EQ(quiet.log, all.log);
        EXPECT_EQ(quiet.frames, all.frames);
        EXPECT_EQ(quiet.frameCount, all.frameCount);
        EXPECT_EQ(quiet.time, all.time); // the same sum, not a close one
        EXPECT_EQ(quiet.realTime, all.realTime);
        EXPECT_EQ(quiet.watcherSawFlagAt, all.watcherSawFlagAt);
        // Rules out a match of -1 with -1.
        EXPECT_GE(all.watcherSawFlagAt, 0);
    }
}

TEST(QuietFrameTest, NoFrameIsLeftOutWhileSomethingPollsOrAnimates) {
    Application::Reset();
    World world;
    Object* target = world.CreateObject("moved");
    // The tween ends after about 30 of the 120 frames; from then on the poller alone keeps every
    // frame running.
    Sequence::Create().Append(MoveLocal(*target, {1, 0, 0}, 0.5f));
    Poller* poller = world.CreateObject("poller")->AddComponent<Poller>();
    HeadlessPlatform platform(kStep);
    LoopLimits limits;
    limits.maxFrames = 120;
    std::int64_t skipped = -1;
    EXPECT_EQ(RunMainLoop(world, platform, limits, skipped), 120);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(poller->updates, 120);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 1.0f);
}

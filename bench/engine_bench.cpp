// Frame costs of the engine core: many frame tasks waiting on timers, and a frame of objects with
// running tweens.
#include "engine/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// An empty component, there because tasks are started on a component.
struct Owner : Component {};

// Never finishes by itself: after each wait it starts another of the same length.
Task Sleeper(double seconds) {
    for (;;) {
        co_await WaitSeconds(seconds);
    }
}

void BM_TimerTasksPerFrame(benchmark::State& state) {
    World world;
    Owner* owner = world.CreateObject("owner")->AddComponent<Owner>();
    // The count comes from Arg below. With 10000 the waits run from 1000 to 10999 seconds, all
    // different. Setup stays outside the timed loop, which measures world.Frame alone.
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        owner->StartTask(Sleeper(1000.0 + i)); // all wait; none is due during the run
    }
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
    state.SetLabel(std::to_string(count) + " tasks");
}
BENCHMARK(BM_TimerTasksPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sets a new angle in each update, so its transform changes every frame.
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 1;
        GetTransform().SetLocalRotation(Quat::Euler(0, 0, angle));
    }
};

void BM_FrameWithObjectsAndTweens(benchmark::State& state) {
    World world;
    Object* root = world.CreateObject("root");
    std::vector<Object*> objects;
    for (int i = 0; i < 200; ++i) {
        // Builds chains four deep: object 0 hangs under root, 1 under 0, 2 under 1, 3 under 2, and
        // 4 starts again at root. Every tenth object spins, 20 in all, so the changes fall at
        // different depths.
        Object* o = world.CreateObject("o" + std::to_string(i), i % 4 == 0        ? root
                                                                : objects.empty() ? root
                                                                                  : objects.back());
        if (i % 10 == 0) {
            o->AddComponent<Spinner>();
        }
        objects.push_back(o);
    }
    auto restart = [&](int i) {
        Sequence s = Sequence::Create();
        // Every third object is animated: i from 0 to 29 picks objects 0 to 87, within the 200
        // made above. Objects 0, 30 and 60 carry a Spinner as well.
        Object& o = *objects[static_cast<std::size_t>(i * 3)];
        s.Append(MoveLocal(o, {static_cast<float>(i), 10, 0}, 1000.0f));
        s.Join(RotateLocal(o, Quat::Euler(0, 180, 0), 1000.0f));
    };
    for (int i = 0; i < 30; ++i) {
        restart(i); // 30 sequences of two tweens each: 60 running tweens
    }
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithObjectsAndTweens)->Unit(benchmark::kMicrosecond);

} // namespace

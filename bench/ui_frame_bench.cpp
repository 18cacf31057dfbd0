// Cost of one user-interface frame drawn by the software renderer at the phone preset's 1080 x 2340:
// 60 textured images (card-sized, cut from one picture) and 40 text labels on a canvas, from the
// world's update to the finished picture. Labels are rasterised once and then drawn from their cached
// textures. The renderer redraws only what changed, so the variants cover a whole redraw (with plain
// and with turned cards), a frame where nothing moved, one card moving, and one label changing.
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct UiScene {
    ScopedScreen screen{Screen::phonePreset()};
    std::unique_ptr<SdlPlatform> platform;
    World world;
    std::vector<Image*> images;
    std::vector<Text*> labels;

    UiScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = SdlPlatform::Create({.offscreen = true});
        Object* canvas = world.CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>()->referenceResolution = {1080, 1920};

        // A 1024 x 1024 picture made in memory, cut into 60 card-sized regions.
        auto pixels = std::make_shared<std::vector<std::uint8_t>>(1024 * 1024 * 4);
        for (std::size_t i = 0; i < pixels->size(); i += 4) {
            (*pixels)[i] = static_cast<std::uint8_t>(i / 4 % 251);
            (*pixels)[i + 1] = static_cast<std::uint8_t>(i / 4096 % 241);
            (*pixels)[i + 2] = 180;
            (*pixels)[i + 3] = 255;
        }
        auto texture = std::make_shared<Texture>(Texture{"", 1024, 1024, "cards", pixels});
        for (int i = 0; i < 60; ++i) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = texture;
            sprite->region = {static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 140, 100, 140};
            Object* o = Place(canvas, 30 + static_cast<float>(i % 10) * 102,
                              300 + static_cast<float>(i / 10) * 250, 150, 210);
            Image* img = o->AddComponent<Image>();
            img->sprite = sprite;
            images.push_back(img);
        }
        for (int i = 0; i < 40; ++i) {
            Object* o = Place(canvas, 40 + static_cast<float>(i % 4) * 260,
                              1900 + static_cast<float>(i / 4) * 40, 250, 40);
            Text* t = o->AddComponent<Text>();
            t->text = "Seat " + std::to_string(i) + ": " + std::to_string(i * 7 % 26) + " points";
            t->fontSize = 30;
            labels.push_back(t);
        }
    }
    Object* Place(Object* parent, float x, float y, float w, float h) {
        Object* o = world.CreateUIObject("Item", parent);
        Transform& t = o->GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0.5f, 0.5f});
        t.SetSizeDelta({w, h});
        t.SetAnchoredPosition({x + w / 2, y + h / 2});
        return o;
    }
    void Frame() {
        world.Update(1.0 / 60.0);
        platform->Render(world);
        world.EndFrame();
    }
};

void Report(benchmark::State& state, UiScene& scene, int rendersBefore) {
    state.counters["text_renders_per_frame"] =
        benchmark::Counter(static_cast<double>(scene.platform->Renderer().Texts().Renders() - rendersBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["redrawn_share"] = scene.platform->Renderer().RedrawnShare();
}

// Every frame drawn from scratch: the whole picture, all 100 items.
void BM_UiFrameFullRedraw(benchmark::State& state) {
    UiScene scene;
    scene.Frame(); // textures uploaded and labels rasterised once
    scene.Frame();
    const int renders = scene.platform->Renderer().Texts().Renders();
    for (auto _ : state) {
        scene.platform->Renderer().Invalidate();
        scene.Frame();
    }
    Report(state, scene, renders);
}
BENCHMARK(BM_UiFrameFullRedraw)->Unit(benchmark::kMillisecond);

// The same with every card turned (drawn as geometry instead of plain copies).
void BM_UiFrameFullRedrawTurnedCards(benchmark::State& state) {
    UiScene scene;
    for (std::size_t i = 0; i < scene.images.size(); ++i) {
        // Half turned on the screen, half partly turned over.
        scene.images[i]->GetTransform().SetLocalEulerAngles(i % 2 ? Vec3{0, 0, 15} : Vec3{0, 50, 0});
    }
    scene.Frame();
    const int renders = scene.platform->Renderer().Texts().Renders();
    for (auto _ : state) {
        scene.platform->Renderer().Invalidate();
        scene.Frame();
    }
    Report(state, scene, renders);
}
BENCHMARK(BM_UiFrameFullRedrawTurnedCards)->Unit(benchmark::kMillisecond);

// A frame in which nothing changed: the picture is kept as it is.
void BM_UiFrameNothingMoves(benchmark::State& state) {
    UiScene scene;
    scene.Frame();
    const int renders = scene.platform->Renderer().Texts().Renders();
    for (auto _ : state) {
        scene.Frame();
    }
    Report(state, scene, renders);
}
BENCHMARK(BM_UiFrameNothingMoves)->Unit(benchmark::kMillisecond);

// One card sliding over the others (a card being played), as most frames of a match look.
void BM_UiFrameOneCardMoves(benchmark::State& state) {
    UiScene scene;
    scene.Frame();
    const int renders = scene.platform->Renderer().Texts().Renders();
    Transform& t = scene.images[25]->GetTransform();
    const Vec2 start = t.AnchoredPosition();
    int n = 0;
    for (auto _ : state) {
        t.SetAnchoredPosition(start + Vec2{static_cast<float>(n % 120) * 4, static_cast<float>(n % 120) * 6});
        ++n;
        scene.Frame();
    }
    Report(state, scene, renders);
}
BENCHMARK(BM_UiFrameOneCardMoves)->Unit(benchmark::kMillisecond);

// One label changing every frame: rasterised again each time, the rest kept.
void BM_UiFrameOneLabelChanges(benchmark::State& state) {
    UiScene scene;
    scene.Frame();
    const int renders = scene.platform->Renderer().Texts().Renders();
    int n = 0;
    for (auto _ : state) {
        scene.labels[0]->text = "Score " + std::to_string(++n);
        scene.Frame();
    }
    Report(state, scene, renders);
}
BENCHMARK(BM_UiFrameOneLabelChanges)->Unit(benchmark::kMillisecond);

void BM_DrawListBuild(benchmark::State& state) {
    UiScene scene;
    DrawList list;
    for (auto _ : state) {
        list.Build(scene.world);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

} // namespace

#pragma once
// A canvas 1080 x 1920 units on a screen of the same pixels (one pixel per unit), and helpers that
// place boxes by their bottom-left corner in canvas units. Pixel rows count down from the top, so a
// point (x, y) of the canvas is the pixel (x, 1920 - y).

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace uitest {

struct UiFixture : ::testing::Test {
    engine::ScopedScreen screen{engine::Screen(1080, 1920, 400)};
    engine::World world;
    engine::EventSystem events{world};
    engine::Object* canvas = MakeCanvas();

    engine::Object* MakeCanvas() {
        engine::Object* c = world.CreateUIObject("Canvas");
        auto* cv = c->AddComponent<engine::Canvas>();
        cv->referenceResolution = {1080, 1920};
        cv->Fit();
        return c;
    }

    // A rectangle with its bottom-left corner at (x, y) of its parent's rectangle.
    engine::Object* Box(const char* name, float x, float y, float w, float h,
                        engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateUIObject(name, parent ? parent : canvas);
        engine::Transform& t = o->GetTransform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetSizeDelta({w, h});
        t.SetAnchoredPosition({x, y});
        return o;
    }
    engine::Image* ImageBox(const char* name, float x, float y, float w, float h,
                            engine::Object* parent = nullptr) {
        return Box(name, x, y, w, h, parent)->AddComponent<engine::Image>();
    }
    static engine::Vec2 Pixel(float x, float y) { return {x, 1920 - y}; }
    void Frame() { world.Frame(1.0 / 60.0); }
    // Before the fixtures' own members go: teardown may still raise events into them.
    void TearDown() override { world.Teardown(); }
};

} // namespace uitest

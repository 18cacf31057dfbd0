// The text-height fitter on its own: the rectangle follows the measured height of its text, again
// whenever the text or the width changes.

#include "ui/TextHeightFitter.h"
#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ten units a character, lines of 40 units: a width of 100 holds ten characters a line.
struct FakeMeasure {
    engine::TextMetrics::Measure previous =
        engine::TextMetrics::Install([](const engine::Text& t, float width) {
            const int perLine = static_cast<int>(width / 10);
            const int lines = perLine > 0 ? (static_cast<int>(t.text.size()) + perLine - 1) / perLine : 0;
            return static_cast<float>(lines * 40);
        });
    ~FakeMeasure() { engine::TextMetrics::Install(previous); }
};

} // namespace

TEST(TextHeightFitterTest, TheRectangleIsAsTallAsItsTextAtItsWidth) {
    FakeMeasure measure;
    engine::World world;
    engine::Object* canvas = world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {1000, 1000};
    engine::Object* content = world.CreateUIObject("Content", canvas);
    content->GetTransform().SetSizeDelta({100, 10});
    auto* text = content->AddComponent<engine::Text>();
    text->text = std::string(25, 'x');
    auto* fitter = content->AddComponent<hearts::TextHeightFitter>();
    fitter->margin = 5;
    world.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(content->GetTransform().GetRect().h, 3 * 40 + 5);

    text->text += std::string(10, 'y'); // 35 characters: four lines
    world.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(content->GetTransform().GetRect().h, 4 * 40 + 5);

    content->GetTransform().SetSizeDelta({200, content->GetTransform().SizeDelta().y}); // two lines
    world.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(content->GetTransform().GetRect().h, 2 * 40 + 5);
}

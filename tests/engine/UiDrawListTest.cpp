#include "UiFixture.h"

#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

#include <memory>

using namespace engine;
using uitest::UiFixture;

namespace {

struct DrawFixture : UiFixture {
    DrawList list;
    TexturePtr texture = std::make_shared<Texture>(Texture{"atlas.png", 256, 128, "atlas", nullptr});

    SpritePtr MakeSprite(Rect region, float l = 0, float b = 0, float r = 0, float t = 0) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->region = region;
        s->border[0] = l, s->border[1] = b, s->border[2] = r, s->border[3] = t;
        return s;
    }
    const std::vector<DrawItem>& Build() {
        list.Build(world);
        return list.Items();
    }
};

void ExpectCorner(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.y, want.y, 1e-2);
}

} // namespace

TEST_F(DrawFixture, ImagesBecomeQuadsInDrawingOrderWithPixelCornersAndTints) {
    Image* back = ImageBox("Back", 100, 200, 300, 100);
    back->sprite = MakeSprite({10, 20, 30, 40});
    back->color = {1, 0.5f, 1, 1};
    back->stateTint = {0.5f, 1, 1, 1};
    Object* outer = Box("Outer", 0, 0, 1080, 1920);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Object* inner = Box("Inner", 0, 0, 10, 10, outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    ImageBox("Front", 0, 0, 50, 50, inner);
    Object* hidden = Box("Hidden", 0, 0, 100, 100);
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    ImageBox("UnderHidden", 0, 0, 50, 50, hidden);

    const auto& items = Build();
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& q = items[0];
    EXPECT_EQ(q.graphic, back);
    EXPECT_TRUE(q.axisAligned);
    ExpectCorner(q.corner[0], {100, 1720}); // bottom-left, rows counted down from the top
    ExpectCorner(q.corner[2], {400, 1620});
    EXPECT_EQ(q.texture, texture.get());
    EXPECT_EQ(q.source, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(q.color, (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(items[1].texture, nullptr);     // no sprite: a flat colour
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f); // opacities multiply down the tree
}

TEST_F(DrawFixture, TurningAboutTheVerticalAxisSquashesAndEdgeOnDrawsNothing) {
    Image* card = ImageBox("Card", 0, 0, 200, 300);
    Transform& t = card->GetTransform();
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({540, 960});
    t.SetLocalEulerAngles({0, 60, 0});
    auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].corner[2].x - items[0].corner[1].x, 100, 0.05); // cos 60 = 1/2
    EXPECT_NEAR(items[0].corner[0].y - items[0].corner[1].y, 300, 0.05);
    t.SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(Build().empty());
    // Past the edge the back is seen: a mirrored quad, drawn.
    t.SetLocalEulerAngles({0, 120, 0});
    items = Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_LT(items[0].corner[2].x, items[0].corner[1].x);
    EXPECT_FALSE(items[0].axisAligned);

    // A quarter turn on the screen: the corners rotate counter-clockwise on screen.
    t.SetLocalEulerAngles({0, 0, 90});
    items = Build();
    ASSERT_EQ(items.size(), 1u);
    ExpectCorner(items[0].corner[0], {540 + 150, 960 + 100}); // bottom-left went to the right, low
    EXPECT_FALSE(items[0].axisAligned);
}

TEST_F(DrawFixture, NineSlicedAndAspectKeepingSprites) {
    Image* panel = ImageBox("Panel", 0, 0, 400, 200);
    panel->sprite = MakeSprite({0, 0, 64, 32}, 8, 4, 16, 12);
    panel->type = Image::Type::Sliced;
    const auto& items = Build();
    ASSERT_EQ(items.size(), 9u);
    // The bottom-left piece keeps the border's size, the centre stretches; sources are top-down.
    EXPECT_EQ(items[0].source, (Rect{0, 28, 8, 4}));
    ExpectCorner(items[0].corner[0], {0, 1920});
    ExpectCorner(items[0].corner[2], {8, 1916});
    EXPECT_EQ(items[4].source, (Rect{8, 12, 40, 16}));
    ExpectCorner(items[4].corner[1], {8, 1920 - 188});
    ExpectCorner(items[4].corner[3], {384, 1916});
    EXPECT_EQ(items[8].source, (Rect{48, 0, 16, 12}));

    panel->type = Image::Type::Simple;
    panel->preserveAspect = true; // 2:1 sprite in a 400 x 200 box fills it; in 400 x 400 it is centred
    panel->GetTransform().SetSizeDelta({400, 400});
    const auto& simple = Build();
    ASSERT_EQ(simple.size(), 1u);
    ExpectCorner(simple[0].corner[1], {0, 1920 - 300});
    ExpectCorner(simple[0].corner[3], {400, 1920 - 100});
}

TEST_F(DrawFixture, ScrollViewportsAndMasksClipAndCullWhatTheyHold) {
    Object* view = Box("View", 100, 100, 400, 400);
    auto* scroll = view->AddComponent<ScrollRect>();
    Object* content = Box("Content", 0, -1000, 400, 1400, view);
    scroll->content = content;
    ImageBox("Visible", 0, 1050, 400, 100, content);  // view y 50 .. 150
    ImageBox("Straddles", 0, 950, 400, 100, content); // view y -50 .. 50
    ImageBox("Away", 0, 100, 400, 100, content);      // far below the viewport: not drawn at all
    Object* masked = Box("Masked", 600, 100, 100, 100);
    masked->AddComponent<RectMask2D>();
    ImageBox("Wide", -50, 0, 200, 100, masked);
    ImageBox("Free", 0, 0, 2000, 100); // unclipped, larger than the screen

    const auto& items = Build();
    ASSERT_EQ(items.size(), 4u);
    ASSERT_EQ(list.Clips().size(), 2u);
    EXPECT_EQ(list.Clips()[0], (Rect{100, 1920 - 500, 400, 400}));
    EXPECT_EQ(items[0].clip, 0);
    EXPECT_EQ(items[1].clip, 0);
    EXPECT_EQ(items[2].clip, 1);
    EXPECT_EQ(list.Clips()[1], (Rect{600, 1920 - 200, 100, 100}));
    EXPECT_EQ(items[3].clip, -1);
}

TEST_F(DrawFixture, TextLabelsCarryTheirFontScaleAndRaycastTargetsFollowTheDrawingOrder) {
    ScopedScreen big(Screen(2160, 3840, 400)); // two pixels per canvas unit
    canvas->GetComponent<Canvas>()->Fit();
    Object* label = Box("Label", 100, 100, 300, 80);
    auto* text = label->AddComponent<Text>();
    text->text = "Hearts";
    label->AddComponent<Image>();                     // a graphic after the text on the same object
    Box("Empty", 0, 0, 10, 10)->AddComponent<Text>(); // no text: nothing drawn
    DrawList::Options options;
    options.raycastTargets = true;
    list.Build(world, options);
    ASSERT_EQ(list.Items().size(), 2u);
    const DrawItem& t = list.Items()[0];
    EXPECT_EQ(t.kind, DrawItem::Kind::Text);
    EXPECT_EQ(t.text, text);
    EXPECT_FLOAT_EQ(t.unitPixels, 2);
    ExpectCorner(t.corner[1], {200, 3840 - 360});
    // Labels take no clicks unless asked to; the image on the same object does.
    ASSERT_EQ(list.RaycastTargets().size(), 1u);
    EXPECT_EQ(list.RaycastTargets()[0].graphic, label->GetComponent<Image>());
}

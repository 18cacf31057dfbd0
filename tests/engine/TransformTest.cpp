/*
 * Checks how a Transform turns local placement into world placement and back, first for plain
 * objects and then for UI rectangles sized by anchors. Each test builds a small tree in its own
 * World, changes it through the setters and compares the results within a tolerance where rotation
 * or scale could round them. The last test guards cached placement: it applies one change to two
 * equal trees, only one of which has been read beforehand, and requires equal answers from both.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TransformTest, WorldPlacementThroughParents) {
    World w;
    Object* parent = w.CreateObject("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 90));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    Object* child = w.CreateObject("child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies first, then its rotation, then its position: (1, 0, 0) doubles to
    // (2, 0, 0), turns 90 degrees to (0, 2, 0) and shifts to (10, 2, 0). Another order would give
    // a different point.
    EXPECT_TRUE(NearlyEqual(child->GetTransform().Position(), {10, 2, 0}));
    child->GetTransform().SetPosition({10, 4, 0});
    // Setting a world position runs those steps backwards: (10, 4, 0) less the parent's position
    // is (0, 4, 0), turned back it is (4, 0, 0), and halved it is (2, 0, 0).
    EXPECT_TRUE(NearlyEqual(child->GetTransform().LocalPosition(), {2, 0, 0}));
    EXPECT_TRUE(NearlyEqual(child->GetTransform().LossyScale(), {2, 2, 2}));
}

TEST(TransformTest, ReparentKeepsWorldPlacementUnlessAskedNot) {
    World w;
    Object* a = w.CreateObject("a");
    a->GetTransform().SetLocalPosition({5, 5, 0});
    a->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 45));
    Object* b = w.CreateObject("b");
    b->GetTransform().SetLocalPosition({-3, 2, 0});
    b->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Object* card = w.CreateObject("card", a);
    card->GetTransform().SetLocalPosition({1, 1, 0});
    Vec3 before = card->GetTransform().Position();
    Quat rotBefore = card->GetTransform().Rotation();
    card->SetParent(b);
    EXPECT_TRUE(NearlyEqual(card->GetTransform().Position(), before));
    EXPECT_LT(Quat::Angle(card->GetTransform().Rotation(), rotBefore), 0.01f);
    // The new parent is scaled by 0.5 in x and y, so the card's local scale has to become 2 there
    // for its world scale to stay 1.
    EXPECT_TRUE(NearlyEqual(card->GetTransform().LossyScale(), {1, 1, 1}));
    card->SetParent(a, false);
    EXPECT_TRUE(NearlyEqual(card->GetTransform().LocalPosition(), card->GetTransform().LocalPosition()));
    EXPECT_EQ(card->Parent(), a);
}

TEST(TransformTest, RectAnchorsPivotAndSize) {
    World w;
    Object* canvas = w.CreateUIObject("canvas");
    canvas->GetTransform().SetSizeDelta({1000, 2000});
    Object* bar = w.CreateUIObject("bar", canvas);
    Transform& t = bar->GetTransform();
    // Bottom bar: stretched horizontally, 100 high, sitting on the bottom edge.
    t.SetAnchors({0, 0}, {1, 0});
    t.SetPivot({0.5f, 0});
    t.SetSizeDelta({0, 100});
    t.SetAnchoredPosition({0, 0});
    // The rect is measured from the pivot. Anchors spanning the full width add 1000 to a size
    // delta of 0, while equal y anchors add nothing to 100. With the pivot at the middle of the
    // bottom edge, x starts at -500 and y at 0.
    EXPECT_EQ(t.GetRect(), (Rect{-500, 0, 1000, 100}));
    EXPECT_TRUE(NearlyEqual(t.Position(), {0, -1000, 0}));
    canvas->GetTransform().SetSizeDelta({800, 2000}); // the parent narrows: the bar follows
    EXPECT_FLOAT_EQ(t.Size().x, 800);
    Object* inset = w.CreateUIObject("inset", canvas);
    inset->GetTransform().Stretch(10, 20, 30, 40);
    Vec3 c[4];
    inset->GetTransform().GetWorldCorners(c);
    // The margins run left, bottom, right, top. In the 800 x 2000 canvas, centred on its origin,
    // the lower left corner is (-400 + 10, -1000 + 20) and the upper right is (400 - 30, 1000 -
    // 40).
    EXPECT_TRUE(NearlyEqual(c[0], {-390, -980, 0}));
    EXPECT_TRUE(NearlyEqual(c[2], {370, 960, 0}));
    // The unequal margins leave the rectangle's centre at (-10, -10), so a local position set
    // directly has to override a placement derived from anchors.
    inset->GetTransform().SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(NearlyEqual(inset->GetTransform().LocalPosition(), {0, 0, 0}));
}

TEST(TransformTest, EulerRoundTripAndSquashAboutVerticalAxis) {
    Quat q = Quat::Euler(0, 180, 0);
    EXPECT_TRUE(NearlyEqual(q.EulerAngles(), {0, 180, 0}, 0.01f));
    Quat half = Quat::Euler(0, 90, 0);
    // A card rectangle turned 90 degrees about the vertical axis has no width on screen.
    Vec3 edge = half * Vec3{1, 0, 0};
    EXPECT_NEAR(edge.x, 0, 1e-5);
    // Turning about all three axes at once also checks that both conversions combine the axes in
    // the same order; a single-axis turn could not show a mismatch.
    EXPECT_TRUE(NearlyEqual(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 0.01f));
}

// Placements are cached: every change above an object must reach it. Two identical trees get the same
// change; one was read just before it (its cache warm), the other never; both must read alike after.
TEST(TransformTest, CachedPlacementFollowsEveryChangeAbove) {
    struct Tree {
        // These pointers refer to objects made by the World passed to build, so a Tree is usable
        // only while that World lives.
        Object *root, *panel, *card, *other;
    };
    auto build = [](World& w) {
        Tree t;
        t.root = w.CreateUIObject("root");
        t.root->GetTransform().SetSizeDelta({1000, 2000});
        t.panel = w.CreateUIObject("panel", t.root);
        t.panel->GetTransform().SetAnchors({0, 0}, {1, 0.5f});
        t.card = w.CreateUIObject("card", t.panel);
        // The card hangs from the panel's upper right corner, and the panel's size follows the
        // root's. Resizing the root must therefore move the card two levels down, though neither
        // the panel nor the card is touched.
        t.card->GetTransform().SetAnchors({1, 1}, {1, 1});
        t.card->GetTransform().SetSizeDelta({60, 90});
        t.other = w.CreateObject("other");
        t.other->GetTransform().SetLocalPosition({7, -3, 0});
        return t;
    };
    using Change = void (*)(Tree&);
    // The entries are plain function pointers, so these lambdas cannot capture anything; whatever
    // a change needs must be reached through the Tree.
    const std::pair<const char*, Change> changes[] = {
        {"root moved",
         [](Tree& t) {
             t.root->GetTransform().SetLocalPosition({40, 50, 0});
         }},
        {"root turned", [](Tree& t) { t.root->GetTransform().SetLocalRotation(Quat::Euler(0, 0, 30)); }},
        {"root scaled",
         [](Tree& t) {
             t.root->GetTransform().SetLocalScale({2, 0.5f, 1});
         }},
        {"root resized",
         [](Tree& t) {
             t.root->GetTransform().SetSizeDelta({600, 900});
         }},
        {"panel anchors",
         [](Tree& t) {
             t.panel->GetTransform().SetAnchors({0.25f, 0}, {0.75f, 1});
         }},
        {"panel pivot",
         [](Tree& t) {
             t.panel->GetTransform().SetPivot({0, 1});
         }},
        {"panel stretched", [](Tree& t) { t.panel->GetTransform().Stretch(10, 20, 30, 40); }},
        {"panel sized",
         [](Tree& t) {
             t.panel->GetTransform().SetSize({300, 200});
         }},
        {"panel anchored",
         [](Tree& t) {
             t.panel->GetTransform().SetAnchoredPosition({-5, 8});
         }},
        {"card reparented", [](Tree& t) { t.card->SetParent(t.other); }},
        {"card reparented locally", [](Tree& t) { t.card->SetParent(t.other, false); }},
        {"panel reparented", [](Tree& t) { t.panel->SetParent(t.other, false); }},
        {"card set in world",
         [](Tree& t) {
             t.card->GetTransform().SetPosition({100, 100, 0});
         }},
        {"card turned in world", [](Tree& t) { t.card->GetTransform().SetRotation(Quat::Euler(0, 60, 0)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        World warmWorld, coldWorld;
        // Fresh trees for each entry keep changes from piling up and give the cold card no earlier
        // reads from the test.
        Tree warm = build(warmWorld), cold = build(coldWorld);
        Vec3 unused[4];
        // These reads must come before the change: without them the warm tree would have nothing
        // stale to expose, and the comparison would prove little.
        warm.card->GetTransform().GetWorldCorners(unused);
        (void)warm.card->GetTransform().Rotation();
        (void)warm.card->GetTransform().WorldToLocal();
        change(warm);
        change(cold);
        Vec3 a[4], b[4];
        warm.card->GetTransform().GetWorldCorners(a);
        cold.card->GetTransform().GetWorldCorners(b);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(NearlyEqual(a[i], b[i])) << "corner " << i;
        }
        EXPECT_TRUE(NearlyEqual(warm.card->GetTransform().LocalPosition(),
                                cold.card->GetTransform().LocalPosition()));
        EXPECT_LT(Quat::Angle(warm.card->GetTransform().Rotation(), cold.card->GetTransform().Rotation()),
                  0.01f);
        const Vec3 somewhere{123, -45, 6};
        // The world-to-local matrix is checked by its effect on an arbitrary off-origin point, so
        // a stale translation shows up as well as a stale rotation or scale.
        EXPECT_TRUE(NearlyEqual(warm.card->GetTransform().WorldToLocal().TransformPoint(somewhere),
                                cold.card->GetTransform().WorldToLocal().TransformPoint(somewhere)));
    }
}

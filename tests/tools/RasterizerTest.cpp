/*
 * Checks how shapes become masks of pixel coverage from 0 to 1, from outlines, strokes and signed
 * distance functions. Most tests compare the mask's total area with the area known from geometry,
 * then look at single pixels for position and edges. Pixel n spans n to n + 1, which the expected
 * values rely on. The last tests put the suit pips and the operations on masks through the same
 * measurements.
 */
#include "tools/art/Rasterizer.h"
#include "tools/art/Path.h"
#include "tools/art/SdfShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using art::Affine;
using art::Mask;
using art::Path;
using art::Rasterizer;
using art::Vec2;

constexpr double kPi = 3.14159265358979323846;

// A signed distance: negative inside the circle, zero on its outline, positive outside. Its radius
// is 1, and the transform gives the size wanted.
float UnitCircle(Vec2 p) {
    return p.Length() - 1.0f;
}

TEST(Rasterizer, FilledShapesCoverTheirTrueArea) {
    struct Case {
        const char* what;
        double radius;
        bool viaPath;
    };
    for (const Case& c : {Case{"small sdf circle", 3.3, false}, Case{"large sdf circle", 40.5, false},
                          Case{"small path circle", 3.3, true}, Case{"large path circle", 40.5, true}}) {
        const Vec2 centre{50.3f, 47.8f};
        const auto r = static_cast<float>(c.radius);
        Mask m;
        if (c.viaPath) {
            m = Rasterizer::FillPath(Path().AddCircle(centre, r));
        } else {
            // The right-hand transform applies first: the circle is scaled about the origin, then
            // moved. The box is given in the shape's own units, before the transform.
            m = Rasterizer::FillSdf(UnitCircle, Affine::Translate(centre.x, centre.y) * Affine::Scale(r),
                                    {-1, -1, 1, 1});
        }
        const double expected = kPi * c.radius * c.radius;
        // The allowance grows with the shape but never falls below 0.3 pixels: about 0.64 for the
        // small circle of 34.2 and about 52 for the large one of 5153.
        EXPECT_NEAR(m.Area(), expected, expected * 0.01 + 0.3) << c.what;
    }
}

TEST(Rasterizer, PathFillGivesExactCoverageOnStraightEdges) {
    // A square from x = 2.5 to 6.5 and y = 1 to 5: half-covered pixels on the left and right columns.
    const Mask m = Rasterizer::FillPath(Path().AddRect(2.5f, 1.0f, 4.0f, 4.0f));
    EXPECT_NEAR(m.Area(), 16.0, 1e-3);
    // Pixel 2 covers x from 2 to 3 and the square begins at 2.5, so half of it is filled.
    EXPECT_NEAR(m.At(2, 2), 0.5f, 1e-3);
    EXPECT_NEAR(m.At(4, 2), 1.0f, 1e-3);
    EXPECT_NEAR(m.At(6, 2), 0.5f, 1e-3);
    EXPECT_EQ(m.At(4, 0), 0.0f);
    EXPECT_EQ(m.At(4, 5), 0.0f);
}

TEST(Rasterizer, FillRulesDecideAboutNestedContours) {
    Path p;
    p.AddRect(0, 0, 20, 20).AddRect(5, 5, 10, 10); // same direction
    // Inside the inner square the outline winds twice. NonZero fills it, while EvenOdd leaves it
    // out: 400 - 100 = 300.
    EXPECT_NEAR(Rasterizer::FillPath(p, {}, art::FillRule::NonZero).Area(), 400.0, 1e-2);
    EXPECT_NEAR(Rasterizer::FillPath(p, {}, art::FillRule::EvenOdd).Area(), 300.0, 1e-2);
    Path hole;
    // Turning the other way, the inner circle brings the winding back to 0, so even the NonZero
    // rule would leave it empty.
    hole.AddCircle({10, 10}, 9).AddCircle({10, 10}, 4, false); // opposite direction: a hole
    EXPECT_NEAR(Rasterizer::FillPath(hole).Area(), kPi * (81 - 16), 2.0);
}

TEST(Rasterizer, StrokeIsACapsuleAroundTheLine) {
    const float w = 6;
    const Mask m = Rasterizer::StrokePath(Path().MoveTo({10, 10}).LineTo({60, 10}), w);
    // A 50 by 6 bar plus two round ends that together make a circle of radius 3: 300 + 28.3.
    EXPECT_NEAR(m.Area(), 50.0 * w + kPi * (w / 2) * (w / 2), 2.0);
    EXPECT_NEAR(m.At(30, 10), 1.0f, 1e-3);
    // The stroke reaches only 3 to each side, down to y = 13.
    EXPECT_EQ(m.At(30, 16), 0.0f);
}

TEST(Rasterizer, TransformsMoveAndScaleTheCoverage) {
    const Path unit = Path().AddRect(0, 0, 1, 1);
    // Gives a square from (10, 20) to (18, 28). In the other order the move would be scaled too
    // and the square would start at (80, 160).
    const Mask m = Rasterizer::FillPath(unit, Affine::Translate(10, 20) * Affine::Scale(8));
    EXPECT_NEAR(m.Area(), 64.0, 1e-2);
    EXPECT_NEAR(m.At(10, 20), 1.0f, 1e-3);
    EXPECT_EQ(m.At(9, 20), 0.0f);
    EXPECT_EQ(m.At(18, 20), 0.0f);
}

TEST(SuitPips, AreSolidShapesInsideTheirBounds) {
    const art::Box b = art::sdf::PipBounds();
    struct Pip {
        const char* name;
        float (*sdf)(Vec2);
        Vec2 inside;
    };
    for (const Pip& pip :
         {Pip{"heart", art::sdf::Heart, {0, 0}}, Pip{"diamond", art::sdf::Diamond, {0, 0}},
          Pip{"club", art::sdf::Club, {0, -0.2f}}, Pip{"spade", art::sdf::Spade, {0, -0.1f}}}) {
        EXPECT_LT(pip.sdf(pip.inside), 0.0f) << pip.name;
        // Nothing of the pip reaches the edge of its bounds.
        for (int i = 0; i <= 40; ++i) {
            // Walks 41 evenly spaced points along each of the four sides, corners included.
            const float t = static_cast<float>(i) / 40.0f;
            for (Vec2 p : {Vec2{b.x0 + (b.x1 - b.x0) * t, b.y0}, Vec2{b.x0 + (b.x1 - b.x0) * t, b.y1},
                           Vec2{b.x0, b.y0 + (b.y1 - b.y0) * t}, Vec2{b.x1, b.y0 + (b.y1 - b.y0) * t}}) {
                EXPECT_GT(pip.sdf(p), 0.0f) << pip.name << " at " << p.x << "," << p.y;
            }
        }
        // A pip 100 px tall fills a fair part of its box and is left-right symmetric.
        const Mask m = Rasterizer::FillSdf(pip.sdf, Affine::Translate(64, 64) * Affine::Scale(100), b);
        EXPECT_GT(m.Area(), 0.3 * 100 * 100) << pip.name;
        EXPECT_LT(m.Area(), 0.85 * 100 * 100) << pip.name;
        double asymmetry = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The pip is centred on x = 64, so pixel x mirrors pixel 127 - x: 0 pairs with
                // 127, and 63 with 64. The differences of all pairs together must stay below one
                // full pixel.
                asymmetry += std::abs(m.At(x, y) - m.At(127 - x, y));
            }
        }
        EXPECT_LT(asymmetry, 1.0) << pip.name;
    }
}

TEST(MaskOps, CombineAndReshapeKeepCoverageConsistent) {
    const Mask a = Rasterizer::FillPath(Path().AddRect(0, 0, 10, 10));
    const Mask b = Rasterizer::FillPath(Path().AddRect(5, 5, 10, 10));
    // The squares share a 5 by 5 corner: 100 + 100 - 25 = 175 together, and 100 - 25 = 75 with it
    // cut away.
    EXPECT_NEAR(a.Union(b).Area(), 175.0, 1e-3);
    EXPECT_NEAR(a.Intersect(b).Area(), 25.0, 1e-3);
    EXPECT_NEAR(a.Subtract(b).Area(), 75.0, 1e-3);
    // A blur spreads coverage without losing any.
    EXPECT_NEAR(a.Blurred(3).Area(), 100.0, 1e-2);
    // Half a turn twice is no turn.
    const Mask c = Rasterizer::FillPath(Path().AddPolygon({{1, 1}, {9, 2}, {3, 7}}));
    // The triangle has no symmetry, so a turn that did nothing or only mirrored it would not go
    // unnoticed by eye. Two turns must restore each pixel exactly, with no tolerance.
    const Mask back = c.Rotated180().Rotated180();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(back.At(x, y), c.At(x, y));
        }
    }
    EXPECT_NEAR(c.Rotated180().Area(), c.Area(), 1e-4);
}

} // namespace

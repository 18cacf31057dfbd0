#pragma once
// What a filled shape is coloured with: a solid colour, a linear or radial gradient through colour
// stops, or any function of the canvas position.

#include "tools/art/Color.h"
#include "tools/art/Geometry.h"

#include <functional>
#include <utility>
#include <vector>

namespace art {

class Paint {
public:
    struct Stop {
        float at;
        Color color;
    };

    Paint(Color solid) : kind_(Kind::Solid), solid_(solid) {} // NOLINT: a colour is a paint

    static Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
    static Paint Radial(Vec2 centre, float radius, std::vector<Stop> stops);
    static Paint Custom(std::function<Color(Vec2)> fn);

    bool IsSolid() const { return kind_ == Kind::Solid; }
    const Color& SolidColor() const { return solid_; }

    // Colour at a canvas position (pixel centres are at half-integers).
    Color At(Vec2 p) const;

private:
    enum class Kind { Solid, Linear, Radial, Custom };

    Color Gradient(float t) const;

    Kind kind_;
    Color solid_{};
    Vec2 p0_{}, p1_{};
    float radius_ = 1;
    std::vector<Stop> stops_;
    std::function<Color(Vec2)> fn_;
};

} // namespace art

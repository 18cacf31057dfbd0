/*
 * Gives the colour of a paint at a point. Linear, Radial and Custom store what their kind needs,
 * and At turns the point into a gradient position t or hands it to the custom function. Gradient
 * scans the stops in order, so they must be given with ascending positions.
 */
#include "tools/art/Paint.h"

namespace art {

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Paint p(stops.empty() ? Color{} : stops.front().color);
    p.kind_ = Kind::Linear;
    p.p0_ = from;
    p.p1_ = to;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    Paint p(stops.empty() ? Color{} : stops.front().color);
    p.kind_ = Kind::Radial;
    p.p0_ = centre;
    // Keeps At from dividing by zero.
    p.radius_ = radius > 0 ? radius : 1;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::Custom(std::function<Color(Vec2)> fn) {
    Paint p(Color{});
    p.kind_ = Kind::Custom;
    p.fn_ = std::move(fn);
    return p;
}

Color Paint::Gradient(float t) const {
    if (stops_.empty()) {
        return solid_;
    }
    if (t <= stops_.front().at) {
        return stops_.front().color;
    }
    // The first stop at or past t ends the segment: between stops at 0.2 and 0.6, t = 0.3 gives u
    // = 0.25.
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].at) {
            const float span = stops_[i].at - stops_[i - 1].at;
            const float u = span > 0 ? (t - stops_[i - 1].at) / span : 1.0f;
            return Mix(stops_[i - 1].color, stops_[i].color, u);
        }
    }
    return stops_.back().color;
}

Color Paint::At(Vec2 p) const {
    switch (kind_) {
    case Kind::Solid:
        return solid_;
    case Kind::Linear: {
        const Vec2 d = p1_ - p0_;
        const float len2 = Dot(d, d);
        // Projects the point onto the axis; coinciding end points give t = 0.
        return Gradient(len2 > 0 ? Dot(p - p0_, d) / len2 : 0.0f);
    }
    case Kind::Radial:
        return Gradient((p - p0_).Length() / radius_);
    case Kind::Custom:
        return fn_(p);
    }
    return solid_;
}

} // namespace art

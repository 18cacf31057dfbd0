#pragma once
// Coverage of a shape over a rectangle of canvas pixels: 0 outside, 1 inside, fractions on
// anti-aliased edges. Shapes are rasterized into masks first and painted afterwards, so the same
// coverage can be reused for a fill, a shadow and an outline, or combined with other masks.

#include <vector>

namespace art {

class Mask {
public:
    Mask() = default;
    // An empty (all zero) mask over the pixel rectangle [x, x+w) x [y, y+h).
    Mask(int x, int y, int w, int h);

    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Empty() const { return w_ <= 0 || h_ <= 0; }

    // Coverage at canvas pixel (px, py); 0 outside the rectangle.
    float At(int px, int py) const;
    // Direct access by local index (0 <= lx < Width, 0 <= ly < Height).
    float& Local(int lx, int ly) { return v_[static_cast<std::size_t>(ly) * w_ + lx]; }
    float Local(int lx, int ly) const { return v_[static_cast<std::size_t>(ly) * w_ + lx]; }

    // Combinations; the result covers the union (or intersection) of both rectangles.
    Mask Union(const Mask& o) const;     // max
    Mask Intersect(const Mask& o) const; // product
    Mask Subtract(const Mask& o) const;  // this * (1 - o)

    Mask Translated(int dx, int dy) const;
    // Turned half a turn about the centre of its own rectangle (a double-ended card index).
    Mask Rotated180() const;
    // Grown by r pixels (an outline around text), with a soft one-pixel edge.
    Mask Dilated(float r) const;
    // Three box-blur passes of the given radius: close to a Gaussian, for soft shadows.
    Mask Blurred(int radius) const;
    // Resampled (area average) to a new size, keeping its top-left corner.
    Mask Resized(int width, int height) const;
    // Every coverage multiplied by s.
    Mask Scaled(float s) const;

    // Sum of coverage: the shape's area in pixels.
    double Area() const;

private:
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    std::vector<float> v_;
};

} // namespace art

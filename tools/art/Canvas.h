#pragma once
// RGBA picture in memory. Pixels are kept premultiplied in float so that blending and
// downscaling are exact; they become straight 8-bit RGBA only when the picture is written.

#include "tools/art/Color.h"
#include "tools/art/Geometry.h"
#include "tools/art/Mask.h"
#include "tools/art/Paint.h"

#include <string>
#include <vector>

namespace art {

class Canvas {
public:
    struct Premul {
        float r = 0, g = 0, b = 0, a = 0;
    };

    Canvas() = default;
    Canvas(int width, int height); // fully transparent

    int Width() const { return w_; }
    int Height() const { return h_; }

    void Clear(Color c);
    const Premul& At(int x, int y) const { return px_[Index(x, y)]; }
    Premul& At(int x, int y) { return px_[Index(x, y)]; }
    // Straight colour of a pixel (transparent black where alpha is 0).
    Color ColorAt(int x, int y) const;

    // Source-over of colour c with the given coverage onto pixel (x, y); ignores pixels outside.
    void Blend(int x, int y, Color c, float coverage);
    // Paints the mask's coverage with the paint, optionally faded by opacity.
    void Fill(const Mask& mask, const Paint& paint, float opacity = 1.0f);
    // Source-over of another canvas placed with its top-left corner at (dx, dy).
    void Draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);
    // Source-over of another canvas mapped by `toHere` (source pixels to this canvas), sampled
    // bilinearly: for rotated or scaled copies.
    void DrawTransformed(const Canvas& src, const Affine& toHere, float opacity = 1.0f);
    // Keeps only what lies under the mask (alpha multiplied by coverage); pixels outside it vanish.
    void ClipTo(const Mask& mask);

    Canvas Rotated180() const;
    // Area-averaged reduction (or bilinear enlargement) to the given size.
    Canvas Resized(int width, int height) const;
    Canvas Cropped(int x, int y, int width, int height) const;

    // 8-bit straight RGBA bytes, row by row, R first.
    std::vector<unsigned char> ToRgba8() const;
    // Writes a PNG file; false (with a message on stderr) when it cannot be written.
    bool SavePng(const std::string& path) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * w_ + x; }

    int w_ = 0, h_ = 0;
    std::vector<Premul> px_;
};

} // namespace art

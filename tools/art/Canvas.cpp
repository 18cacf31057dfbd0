/*
 * Composites premultiplied float pixels and converts the result to straight 8-bit RGBA for a PNG.
 * Clear and Blend take straight colours and multiply alpha in; ColorAt and ToRgba8 divide it out
 * again. Fill sends the covered pixels of a mask through Blend, while Draw and DrawTransformed
 * combine pixels that are already premultiplied. Drawing changes the canvas in place, so the order
 * of calls decides what ends up on top. Rotated180, Resized and Cropped leave the canvas alone and
 * return a new one.
 */
#include "tools/art/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace art {

// Negative sizes become 0. The pixel count uses the clamped members, which relies on w_ and h_
// being declared before px_.
Canvas::Canvas(int width, int height)
    : w_(std::max(width, 0)), h_(std::max(height, 0)), px_(static_cast<std::size_t>(w_) * h_) {}

void Canvas::Clear(Color c) {
    // Replaces the pixels instead of blending over them. White at alpha 0.5 is stored as 0.5 in
    // all four channels.
    const Premul p{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    std::fill(px_.begin(), px_.end(), p);
}

Color Canvas::ColorAt(int x, int y) const {
    const Premul& p = At(x, y);
    // Dividing by a zero alpha has no meaning, so such a pixel reads as transparent black.
    if (p.a <= 0) {
        return {0, 0, 0, 0};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) {
        return;
    }
    // Coverage is capped at 1 and acts as extra alpha: coverage 0.5 with alpha 0.5 gives sa =
    // 0.25. Red over opaque black then yields r = 0.25 and a = 0.25 + 0.75 = 1.
    const float sa = std::min(coverage, 1.0f) * c.a;
    Premul& d = px_[Index(x, y)];
    const float k = 1.0f - sa;
    d.r = c.r * sa + d.r * k;
    d.g = c.g * sa + d.g * k;
    d.b = c.b * sa + d.b * k;
    d.a = sa + d.a * k;
}

void Canvas::Fill(const Mask& mask, const Paint& paint, float opacity) {
    // Clipping the mask's rectangle to the canvas here keeps the Local indices below in range. A
    // mask wholly outside leaves x1 <= x0 or y1 <= y0, and nothing is painted.
    const int x0 = std::max(mask.X(), 0), y0 = std::max(mask.Y(), 0);
    const int x1 = std::min(mask.X() + mask.Width(), w_), y1 = std::min(mask.Y() + mask.Height(), h_);
    const bool solid = paint.IsSolid();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float cov = mask.Local(x - mask.X(), y - mask.Y()) * opacity;
            if (cov <= 0) {
                continue;
            }
            // Other paints are evaluated at the pixel's centre, so pixel 0 samples position 0.5.
            Blend(x, y, solid ? paint.SolidColor() : paint.At({x + 0.5f, y + 0.5f}), cov);
        }
    }
}

void Canvas::Draw(const Canvas& src, int dx, int dy, float opacity) {
    // With dx = -3 the loop starts at canvas column 0, which reads source column 3; the clipped
    // range keeps both canvases' indices valid.
    const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
    const int x1 = std::min(dx + src.w_, w_), y1 = std::min(dy + src.h_, h_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Premul& s = src.At(x - dx, y - dy);
            Premul& d = px_[Index(x, y)];
            // The source is premultiplied, so opacity scales its colour and alpha alike, and the
            // backdrop keeps what the faded alpha leaves over.
            const float k = 1.0f - s.a * opacity;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = s.a * opacity + d.a * k;
        }
    }
}

void Canvas::DrawTransformed(const Canvas& src, const Affine& toHere, float opacity) {
    if (src.w_ == 0 || src.h_ == 0) {
        return;
    }
    // The box starts inside out, with its minimum at the far corner and its maximum at 0, so that
    // the mapped corners alone set its extent. A source that lands wholly outside the canvas gives
    // an empty range.
    Box b{static_cast<float>(w_), static_cast<float>(h_), 0, 0};
    for (Vec2 corner : {Vec2{0, 0}, Vec2{static_cast<float>(src.w_), 0}, Vec2{0, static_cast<float>(src.h_)},
                        Vec2{static_cast<float>(src.w_), static_cast<float>(src.h_)}}) {
        b.Include(toHere.Apply(corner));
    }
    // Working back from each target pixel to the source leaves no holes when the copy is enlarged
    // or rotated.
    const Affine back = toHere.Inverse();
    const int x0 = std::max(static_cast<int>(std::floor(b.x0)), 0),
              y0 = std::max(static_cast<int>(std::floor(b.y0)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(b.x1)), w_),
              y1 = std::min(static_cast<int>(std::ceil(b.y1)), h_);
    // Outside the source counts as transparent, so its edges come out anti-aliased.
    auto tap = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= src.w_ || y >= src.h_) ? Premul{} : src.At(x, y);
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Source values sit at pixel centres, hence the half-pixel shift. Under the identity
            // map, column 3 becomes 3.5 - 0.5 = 3, which gives tx = 0 and reproduces the source
            // pixel exactly.
            const Vec2 p = back.Apply({x + 0.5f, y + 0.5f}) - Vec2{0.5f, 0.5f};
            const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
            // Index -1 is let through because its right or lower neighbour, index 0, still lies
            // inside the source.
            if (ix < -1 || iy < -1 || ix >= src.w_ || iy >= src.h_) {
                continue;
            }
            const float tx = p.x - static_cast<float>(ix), ty = p.y - static_cast<float>(iy);
            const Premul a = tap(ix, iy), bb = tap(ix + 1, iy), c = tap(ix, iy + 1), d = tap(ix + 1, iy + 1);
            auto lerp = [](float u, float v, float t) { return u + (v - u) * t; };
            // Interpolating premultiplied values keeps the colour of transparent neighbours from
            // bleeding into the edges.
            const Premul s{lerp(lerp(a.r, bb.r, tx), lerp(c.r, d.r, tx), ty),
                           lerp(lerp(a.g, bb.g, tx), lerp(c.g, d.g, tx), ty),
                           lerp(lerp(a.b, bb.b, tx), lerp(c.b, d.b, tx), ty),
                           lerp(lerp(a.a, bb.a, tx), lerp(c.a, d.a, tx), ty)};
            Premul& o = px_[Index(x, y)];
            const float k = 1.0f - s.a * opacity;
            o = {s.r * opacity + o.r * k, s.g * opacity + o.g * k, s.b * opacity + o.b * k,
                 s.a * opacity + o.a * k};
        }
    }
}

void Canvas::ClipTo(const Mask& mask) {
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            // At gives 0 outside the mask's rectangle, so the loop must visit the whole canvas to
            // erase what lies beyond it. Scaling all four channels together keeps the pixels
            // premultiplied.
            const float m = mask.At(x, y);
            Premul& d = px_[Index(x, y)];
            d.r *= m;
            d.g *= m;
            d.b *= m;
            d.a *= m;
        }
    }
}

Canvas Canvas::Rotated180() const {
    Canvas out(w_, h_);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            // In a 3x2 canvas, pixel (0, 0) goes to (2, 1).
            out.At(w_ - 1 - x, h_ - 1 - y) = At(x, y);
        }
    }
    return out;
}

Canvas Canvas::Resized(int width, int height) const {
    Canvas out(width, height);
    // An empty source gives a transparent canvas of the requested size; returning here also avoids
    // dividing by a zero size below.
    if (w_ == 0 || h_ == 0 || width <= 0 || height <= 0) {
        return out;
    }
    // Source pixels per target pixel: reducing 100 columns to 25 gives 4.
    const float sx = static_cast<float>(w_) / static_cast<float>(width);
    const float sy = static_cast<float>(h_) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premul acc;
            // Averaging needs both axes to shrink or stay equal. Going from 100x100 to 50x200
            // gives sx = 2 and sy = 0.5, so both axes use the bilinear branch.
            if (sx >= 1.0f && sy >= 1.0f) {
                // Box filter: every source pixel weighted by how much of it falls in the target pixel.
                const float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
                float total = 0;
                for (int iy = static_cast<int>(fy0); iy < std::min(static_cast<int>(std::ceil(fy1)), h_);
                     ++iy) {
                    // Length of the overlap between source row and target pixel. When 3 rows
                    // become 2, target row 0 spans 0 to 1.5 and weights rows 0 and 1 by 1 and 0.5.
                    const float wy = std::min(fy1, iy + 1.0f) - std::max(fy0, static_cast<float>(iy));
                    for (int ix = static_cast<int>(fx0); ix < std::min(static_cast<int>(std::ceil(fx1)), w_);
                         ++ix) {
                        const float w =
                            wy * (std::min(fx1, ix + 1.0f) - std::max(fx0, static_cast<float>(ix)));
                        const Premul& s = At(ix, iy);
                        acc.r += s.r * w;
                        acc.g += s.g * w;
                        acc.b += s.b * w;
                        acc.a += s.a * w;
                        total += w;
                    }
                }
                // Dividing by the weight actually gathered keeps the average right even where
                // rounding or the border trims the span.
                if (total > 0) {
                    acc = {acc.r / total, acc.g / total, acc.b / total, acc.a / total};
                }
            } else {
                // Aligns pixel centres and clamps to the border pixels. Enlarging 2 columns to 4,
                // target column 1 lands at 1.5 * 0.5 - 0.5 = 0.25, a quarter of the way from
                // column 0 to column 1.
                const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(w_ - 1));
                const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(h_ - 1));
                const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                // On the last column or row the neighbour is the pixel itself, so no read passes
                // the end.
                const int jx = std::min(ix + 1, w_ - 1), jy = std::min(iy + 1, h_ - 1);
                const float tx = fx - ix, ty = fy - iy;
                auto mix = [](const Premul& p, const Premul& q, float t) {
                    return Premul{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                                  p.a + (q.a - p.a) * t};
                };
                acc = mix(mix(At(ix, iy), At(jx, iy), tx), mix(At(ix, jy), At(jx, jy), tx), ty);
            }
            out.At(x, y) = acc;
        }
    }
    return out;
}

Canvas Canvas::Cropped(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int yy = 0; yy < height; ++yy) {
        for (int xx = 0; xx < width; ++xx) {
            const int sx = x + xx, sy = y + yy;
            // The rectangle may reach past this canvas; those pixels keep the transparent value
            // they were created with.
            if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) {
                out.At(xx, yy) = At(sx, sy);
            }
        }
    }
    return out;
}

std::vector<unsigned char> Canvas::ToRgba8() const {
    std::vector<unsigned char> out(px_.size() * 4);
    auto byte = [](float v) {
        // Clamping comes before rounding because a value above 1 would not fit a byte. 0.5 becomes
        // 127.5 and rounds to 128.
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Premul& p = px_[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // A zero alpha gives a zero factor, so fully transparent pixels are written as four zero
        // bytes. Premultiplied red 0.25 at alpha 0.5 becomes straight 0.5.
        const float inv = a > 0 ? 1.0f / a : 0.0f;
        out[i * 4 + 0] = byte(p.r * inv);
        out[i * 4 + 1] = byte(p.g * inv);
        out[i * 4 + 2] = byte(p.b * inv);
        out[i * 4 + 3] = byte(a);
    }
    return out;
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<unsigned char> bytes = ToRgba8();
    // RGBA32 names the byte order R, G, B, A in memory on any platform, which matches the bytes
    // from ToRgba8.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        std::fprintf(stderr, "cannot create a %dx%d surface: %s\n", w_, h_, SDL_GetError());
        return false;
    }
    // Copied row by row because the surface's pitch may be larger than w_ * 4.
    for (int y = 0; y < h_; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    bytes.data() + static_cast<std::size_t>(y) * w_ * 4, static_cast<std::size_t>(w_) * 4);
    }
    // The result is kept rather than returned at once, so the surface is freed on failure too.
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace art

#include "engine/sdl/SdlRenderer.h"

#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::int64_t kPurgeEvery = 300; // frames
constexpr std::int64_t kKeepUnused = 600; // frames

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// An upright quad on whole pixels: neighbouring pieces (a nine-slice) share their edges exactly, so no
// seam opens between them at fractional scales.
SDL_Rect Snapped(Vec2 topLeft, Vec2 bottomRight) {
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)),
              y1 = static_cast<int>(std::lround(bottomRight.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {}

void SdlRenderer::ResetTextures() {
    textures_.Clear();
    texts_.Clear();
}

void SdlRenderer::SetClip(const DrawList& list, int clip) {
    if (clip == clip_) {
        return;
    }
    clip_ = clip;
    if (clip < 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = list.Clips()[static_cast<std::size_t>(clip)];
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) {
        rect = {-2, -2, 1, 1}; // clips everything (an empty rectangle would mean "no clip")
    }
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Draw(const DrawList& list) {
    ++frame_;
    clip_ = -2;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.Items()) {
        if (item.color.a <= 0) {
            continue;
        }
        SetClip(list, item.clip);
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item);
        } else {
            DrawQuad(item);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % kPurgeEvery == 0) {
        textures_.Purge(frame_ - kKeepUnused);
        texts_.Purge(frame_ - kKeepUnused);
    }
}

void SdlRenderer::Geometry(SDL_Texture* texture, const Vec2 c[4], const float uv[8], SDL_Color color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c[i].x, c[i].y};
        v[i].color = color;
        v[i].tex_coord = {uv ? uv[2 * i] : 0.0f, uv ? uv[2 * i + 1] : 0.0f};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void SdlRenderer::DrawQuad(const DrawItem& item) {
    const SDL_Color color = ToSdl(item.color);
    SDL_Texture* tex = nullptr;
    if (item.texture) {
        tex = textures_.Get(*item.texture, frame_);
        if (!tex) {
            return; // a missing picture draws nothing rather than a blank box
        }
    }
    if (!tex) {
        if (item.axisAligned) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            const SDL_Rect dst = Snapped(item.corner[1], item.corner[3]);
            SDL_RenderFillRect(renderer_, &dst);
        } else {
            Geometry(nullptr, item.corner, nullptr, color);
        }
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) {
        return;
    }
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    const Rect& s = item.source;
    if (item.axisAligned) {
        const SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                           static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
        const SDL_Rect dst = Snapped(item.corner[1], item.corner[3]);
        SDL_RenderCopy(renderer_, tex, &src, &dst);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float u0 = s.x / static_cast<float>(tw), u1 = (s.x + s.w) / static_cast<float>(tw);
    const float v0 = s.y / static_cast<float>(th), v1 = (s.y + s.h) / static_cast<float>(th);
    // Corners bottom-left, top-left, top-right, bottom-right; texture rows run downwards.
    const float uv[8] = {u0, v1, u0, v0, u1, v0, u1, v1};
    Geometry(tex, item.corner, uv, color);
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const Text& label = *item.text;
    const Rect r = label.GetTransform().GetRect();
    if (r.w <= 0 || r.h <= 0 || item.unitPixels <= 0) {
        return;
    }
    const float k = item.unitPixels;
    const int size = static_cast<int>(std::lround(label.fontSize * k));
    const SdlTextCache::Rendered t = texts_.Get(label, size, static_cast<int>(std::lround(r.w * k)),
                                                static_cast<int>(std::lround(r.h * k)), frame_);
    if (!t.texture) {
        return;
    }
    // The block in fractions of the box (u to the right, v upwards), placed by the alignment.
    const float bw = static_cast<float>(t.width) / (r.w * k), bh = static_cast<float>(t.height) / (r.h * k);
    const int a = static_cast<int>(label.alignment);
    const float u0 = (1 - bw) * static_cast<float>(a % 3) * 0.5f;
    const float v0 = (1 - bh) * (1 - static_cast<float>(a / 3) * 0.5f);
    const Vec2 o = item.corner[0], du = item.corner[3] - item.corner[0], dv = item.corner[1] - item.corner[0];
    auto at = [&](float u, float v) { return o + du * u + dv * v; };
    const Vec2 quad[4] = {at(u0, v0), at(u0, v0 + bh), at(u0 + bw, v0 + bh), at(u0 + bw, v0)};
    const SDL_Color color = ToSdl(item.color);
    if (item.axisAligned) {
        SDL_SetTextureColorMod(t.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t.texture, color.a);
        const SDL_Rect dst = Snapped(quad[1], quad[3]);
        SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
        return;
    }
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    static const float kUv[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    Geometry(t.texture, quad, kUv, color);
}

} // namespace engine

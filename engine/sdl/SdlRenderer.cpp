/*
 * Paints a DrawList through an SDL renderer, repainting only the parts that differ from the
 * previous frame. Draw first has Prepare reduce each item to a key, a hash and its pixel bounds
 * and compare these with the last frame's, which yields a few damage rectangles. For each
 * rectangle it then fills in the background and redraws, in list order, the items that touch it.
 * Pixels outside the damage are left alone, so the target must still hold the last picture unless
 * invalid_ is set. On a software renderer, ready-made copies of pictures at their drawn size or
 * quarter turn save scaling them again, and the frame counter ages these caches.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/TextMetrics.h"

#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {

namespace {

// Purges run only every 300th frame and drop what was last used more than 600 frames before, so an
// unused entry lives between 601 and 900 frames.
constexpr std::int64_t kPurgeEvery = 300; // frames
constexpr std::int64_t kKeepUnused = 600; // frames
// Picture files not drawn lately that stay loaded, at most: the current designs' pictures hidden for a
// while (card faces between hands) stay; the designs a player tried and left go.
constexpr std::size_t kUnusedFileBytes = 4u << 20;
// One more rectangle than this and AddDamage folds them all into a single union, which bounds how
// often Draw walks the item list.
constexpr std::size_t kMaxDamageRects = 8;
// Counts the entries still waiting for their copy too. When the cache is full, new sizes are drawn
// scaled from the source until a purge makes room.
constexpr std::size_t kMaxScaled = 512;
// Only the address matters: it stands in for the graphic pointer in items that have none, so it
// cannot equal a real graphic's address.
const int kHighlightKey = 0; // the key of the focus outline's items

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// An upright quad on whole pixels: neighbouring pieces (a nine-slice) share their edges exactly, so no
// seam opens between them at fractional scales.
SDL_Rect Snapped(Vec2 topLeft, Vec2 bottomRight) {
    // Rounds the edges and takes the size from them, never rounding a width by itself. Pieces
    // spanning 10.4 to 20.6 and 20.6 to 30.2 become 10 to 21 and 21 to 30. A very thin quad can
    // come out with no width at all.
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)),
              y1 = static_cast<int>(std::lround(bottomRight.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels a quad may touch, with a pixel of margin for edge smoothing.
SDL_Rect Bounds(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    // Rounds outwards before adding the margin: a quad from 10.2 to 19.5 gives 9 to 21, a width of
    // 12. Bounds that are too small would leave stale pixels behind when the item moves.
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long long Area(const SDL_Rect& r) {
    // The test for emptiness comes first because two negative sides would multiply to a positive
    // area. The product is taken in 64 bits.
    return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h;
}

// Mixes bytes one at a time, so the order of the Add calls is part of the result. The hashes are
// only compared within one run, which is why pointers may go in by address.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ b[i]) * 1099511628211ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        // Takes the raw bytes of the object. Use it only for plain values without padding, since
        // padding bytes could make equal values hash differently and cause needless redrawing.
        Bytes(&v, sizeof v);
    }
};

} // namespace

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    Hasher h;
    h.Add(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.turn}) {
        h.Add(v);
    }
    return static_cast<std::size_t>(h.h);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {
    SDL_RendererInfo info;
    // If the query fails, info is never read and the renderer counts as not software, which turns
    // off the scaled and turned copies.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Text is measured with the fonts it is drawn with: a canvas unit taken as a pixel (wrapping scales
    // with the size).
    if (texts_.HasFonts()) {
        // The installed function holds this object's address, so the destructor has to put the
        // previous one back before texts_ is gone. A height of zero or less from the fonts falls
        // back to the estimate.
        previousMeasure_ = TextMetrics::Install([this](const Text& label, float width) {
            const int height = texts_.WrappedHeight(label, static_cast<int>(std::lround(label.fontSize)),
                                                    static_cast<int>(std::lround(width)));
            return height > 0 ? static_cast<float>(height) : TextMetrics::Estimate(label, width);
        });
        measuring_ = true;
    }
}

SdlRenderer::~SdlRenderer() {
    if (measuring_) {
        TextMetrics::Install(std::move(previousMeasure_));
    }
    // A limit of frame_ + 1 is above every lastUsed, so all the copies go. This needs the SDL
    // renderer to be alive still, since destroying it frees its textures as well.
    PurgeScaled(frame_ + 1);
}

void SdlRenderer::ResetTextures() {
    // Copies are found by the address of their source texture, so they have to go along with the
    // sources. The next frame is then repainted whole, because the stored hashes also contain
    // texture addresses that new textures may reuse.
    PurgeScaled(frame_ + 1);
    textures_.Clear();
    texts_.Clear();
    invalid_ = true;
}

// Erases entries last used before the given frame, then removes whatever was derived from them.
// The addresses collected in gone are already destroyed by then and serve only as keys to compare.
void SdlRenderer::PurgeScaled(std::int64_t olderThan) {
    std::vector<SDL_Texture*> gone;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed < olderThan) {
            if (it->second.texture) {
                gone.push_back(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (SDL_Texture* texture : gone) {
        DropCopiesOf(texture);
    }
}

void SdlRenderer::DropCopiesOf(SDL_Texture* gone) {
    // Copies made from a copy (a turned picture, scaled) go with it: a later texture at the same
    // address must not find them.
    std::vector<SDL_Texture*> pending{gone};
    // Works through chains of any length: dropping a picture drops its turned copy, which is
    // queued in turn and so drops the scaled copy of that one. Each entry leaves the map as its
    // texture is destroyed, so nothing is destroyed twice.
    while (!pending.empty()) {
        SDL_Texture* from = pending.back();
        pending.pop_back();
        std::erase_if(scaled_, [&](const auto& entry) {
            if (entry.first.texture != from) {
                return false;
            }
            if (entry.second.texture) {
                pending.push_back(entry.second.texture);
                SDL_DestroyTexture(entry.second.texture);
            }
            return true;
        });
    }
}

// Keeps the rectangles inside the screen and free of overlap, so their areas can be added up
// without counting a pixel twice.
void SdlRenderer::AddDamage(SDL_Rect r) {
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&r, &screen_, &clipped)) {
        return;
    }
    // Merge with a rectangle it touches, or whose union wastes little; repeat while merging helps.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damage_.begin(); it != damage_.end(); ++it) {
            const SDL_Rect u = Union(*it, clipped);
            // A union may be up to a quarter larger than its two parts. Two 10x10 squares 2 pixels
            // apart in a row have a union of 220 against a limit of 250 and merge; 10 pixels apart
            // it is 300 and they stay separate. The search restarts after a merge, as the grown
            // rectangle may now reach others and the erase has invalidated the iterator.
            if (SDL_HasIntersection(&*it, &clipped) || Area(u) <= (Area(*it) + Area(clipped)) * 5 / 4) {
                clipped = u;
                damage_.erase(it);
                merged = true;
                break;
            }
        }
    }
    damage_.push_back(clipped);
    if (damage_.size() > kMaxDamageRects) {
        SDL_Rect all = damage_.front();
        for (const SDL_Rect& d : damage_) {
            all = Union(all, d);
        }
        damage_.assign(1, all);
    }
}

// Fills now_ and placed_ with one entry per item, at the same index as in the list, which Draw
// relies on. Then it compares now_ with before_ to build damage_. After an invalidation the index
// of old items stays empty, so every item counts as new.
void SdlRenderer::Prepare(const DrawList& list, const SDL_Rect& area) {
    const auto& items = list.Items();
    now_.clear();
    beforeIndex_.clear();
    if (!invalid_) {
        for (std::size_t j = 0; j < before_.size(); ++j) {
            beforeIndex_.emplace(LookKey{before_[j].key, before_[j].part}, static_cast<int>(j));
        }
    }
    placed_.assign(items.size(), Placed{});
    const void* lastKey = nullptr;
    int part = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        Look look;
        look.key = item.graphic ? static_cast<const void*>(item.graphic) : &kHighlightKey;
        // Numbers the consecutive items of one graphic: three pieces in a row get parts 0, 1 and
        // 2. This lets each piece be matched with its own predecessor, and a graphic that gains a
        // piece damages only that piece if the others are unchanged.
        part = look.key == lastKey ? part + 1 : 0;
        lastKey = look.key;
        look.part = part;
        Hasher h;
        h.Add(item.kind);
        for (const Vec2& c : item.corner) {
            h.Add(c);
        }
        h.Add(item.color);
        if (item.clip >= 0) {
            // The clip rectangle goes in by value, not by index, so a scrolled or resized clip
            // counts as a change while a mere renumbering of clips does not.
            h.Add(list.Clips()[static_cast<std::size_t>(item.clip)]);
        }
        if (item.kind == DrawItem::Kind::Text) {
            Placed& p = placed_[i];
            const Text& label = *item.text;
            const Rect r = label.GetTransform().GetRect();
            const float k = item.unitPixels;
            if (r.w > 0 && r.h > 0 && k > 0) {
                // The box and font size are in canvas units, and unitPixels turns them into
                // pixels: size 24 at 1.5 pixels per unit is set at 36. Text is thus rendered at
                // its final size rather than stretched.
                const int size = static_cast<int>(std::lround(label.fontSize * k));
                p.text = texts_.Get(label, size, static_cast<int>(std::lround(r.w * k)),
                                    static_cast<int>(std::lround(r.h * k)), frame_);
            }
            if (p.text.texture) {
                // The block in fractions of the box (u to the right, v upwards), placed by the alignment.
                const float bw = static_cast<float>(p.text.width) / (r.w * k);
                const float bh = static_cast<float>(p.text.height) / (r.h * k);
                // The alignment is read as a 3x3 grid, columns left to right and rows top to
                // bottom. Value 5 is the right column of the middle row: a block filling 0.4 by
                // 0.2 of the box gets u0 = 0.6 and v0 = 0.8 * 0.5 = 0.4. A block wider than its
                // box makes 1 - bw negative, so centred text spills evenly over both sides.
                const int a = static_cast<int>(label.alignment);
                const float u0 = (1 - bw) * static_cast<float>(a % 3) * 0.5f;
                const float v0 = (1 - bh) * (1 - static_cast<float>(a / 3) * 0.5f);
                const Vec2 o = item.corner[0], du = item.corner[3] - item.corner[0],
                           dv = item.corner[1] - item.corner[0];
                auto at = [&](float u, float v) { return o + du * u + dv * v; };
                // Uses the same corner order as DrawItem: bottom-left, top-left, top-right,
                // bottom-right. Building it from the box's own edges makes the block follow any
                // turn of the label.
                p.quad[0] = at(u0, v0);
                p.quad[1] = at(u0, v0 + bh);
                p.quad[2] = at(u0 + bw, v0 + bh);
                p.quad[3] = at(u0 + bw, v0);
                look.bounds = Bounds(p.quad);
            }
            // The string is hashed besides the texture address, because a new text may be given a
            // texture at an address used before.
            h.Add(std::hash<std::string_view>{}(label.text));
            h.Add(p.text.texture);
            h.Add(p.text.width);
            h.Add(p.text.height);
        } else {
            look.bounds = Bounds(item.corner);
            // Address, pixel buffer and path all count, so a texture object whose picture was
            // replaced in place is still seen as changed.
            h.Add(item.texture);
            if (item.texture) {
                h.Add(item.texture->pixels.get());
                h.Add(std::hash<std::string_view>{}(item.texture->path));
            }
            h.Add(item.source);
        }
        look.hash = h.h;
        if (item.kind == DrawItem::Kind::Quad && item.texture && item.color.a > 0 &&
            SDL_HasIntersection(&look.bounds, &area)) {
            // A picture file to be drawn for the first time is decoded on a worker thread meanwhile
            // (while the labels are set), if the item is new or changed and so surely drawn.
            const auto old = beforeIndex_.find(LookKey{look.key, look.part});
            if (old == beforeIndex_.end() ||
                before_[static_cast<std::size_t>(old->second)].hash != look.hash) {
                textures_.Prefetch(*item.texture);
            }
        }
        now_.push_back(look);
    }

    damage_.clear();
    screen_ = area;
    if (invalid_) {
        damage_.push_back(screen_);
        return;
    }
    // Match each item to the previous frame's; anything new, changed, gone or reordered is damage.
    matched_.assign(before_.size(), 0);
    int latest = -1;
    for (const Look& look : now_) {
        auto it = beforeIndex_.find(LookKey{look.key, look.part});
        if (it == beforeIndex_.end()) {
            AddDamage(look.bounds);
            continue;
        }
        const int j = it->second;
        const Look& old = before_[static_cast<std::size_t>(j)];
        matched_[static_cast<std::size_t>(j)] = 1;
        // Old and new bounds are both damaged, one to erase and one to paint. The test against
        // latest finds changes of stacking order: if A, B, C becomes C, A, B, then C has old index
        // 2, and A and B with 0 and 1 are damaged. Of two items that swapped order, one is thus
        // always repainted, including where they overlap.
        if (old.hash != look.hash || j < latest) {
            AddDamage(old.bounds);
            AddDamage(look.bounds);
        }
        latest = std::max(latest, j);
    }
    for (std::size_t j = 0; j < before_.size(); ++j) {
        // The item is gone, so the area it covered is repainted to bring back what lay beneath it.
        if (!matched_[j]) {
            AddDamage(before_[j].bounds);
        }
    }
}

void SdlRenderer::SetClip(const DrawList& list, int clip, const SDL_Rect& damage) {
    SDL_Rect rect = damage;
    if (clip >= 0) {
        const Rect& r = list.Clips()[static_cast<std::size_t>(clip)];
        // Rounds outwards so that partly covered edge pixels stay visible: a clip from 10.3 to
        // 20.2 becomes 10 to 21. The result is still cut to the damage rectangle, since drawing
        // beyond it would blend translucent items a second time over finished pixels.
        const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
        const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
        const SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (!SDL_IntersectRect(&c, &damage, &rect)) {
            rect = {-2, -2, 1, 1}; // clips everything (an empty rectangle would mean "no clip")
        }
    }
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Draw(const DrawList& list, const SDL_Rect& target) {
    ++frame_;
    // Items with no opacity draw nothing and take no part in the comparison.
    Prepare(list, target);
    invalid_ = false;
    drawnItems_ = 0;
    long long area = 0;
    const auto& items = list.Items();
    const SDL_Color bg = ToSdl(background);
    for (std::size_t d = 0; d < damage_.size(); ++d) {
        const SDL_Rect& dmg = damage_[d];
        area += Area(dmg);
        SDL_RenderSetClipRect(renderer_, &dmg);
        // Blending is off for the fill so that the background replaces the old pixels even if it
        // is translucent. Without a clean base, translucent items would grow denser with each
        // repaint.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(renderer_, &dmg);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Matches no clip index, not even the negative one for "no clip", so the first item drawn
        // always sets its clip.
        int clip = -2;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            if (item.color.a <= 0 || !SDL_HasIntersection(&now_[i].bounds, &dmg)) {
                continue;
            }
            if (item.clip != clip) {
                clip = item.clip;
                SetClip(list, clip, dmg);
            }
            // Counts draws rather than items: one that touches two damage rectangles adds two.
            ++drawnItems_;
            if (item.kind == DrawItem::Kind::Text) {
                DrawText(item, placed_[i]);
            } else {
                DrawQuad(item);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.FinishPrefetches();
    redrawnShare_ = Area(screen_) > 0 ? static_cast<double>(area) / static_cast<double>(Area(screen_)) : 0;
    // This frame's looks become the ones to compare with next time. Prepare clears the other
    // vector, so both keep their memory from frame to frame.
    std::swap(before_, now_);
    if (frame_ % kPurgeEvery == 0) {
        textures_.Purge(frame_ - kKeepUnused);
        texts_.Purge(frame_ - kKeepUnused);
        PurgeScaled(frame_ - kKeepUnused);
    }
    for (SDL_Texture* gone : textures_.TrimUnusedFiles(frame_, kUnusedFileBytes)) {
        // These textures are chosen by memory use rather than age, so their copies may be recent
        // and would survive PurgeScaled; they have to be dropped by address.
        DropCopiesOf(gone);
    }
}

void SdlRenderer::Geometry(SDL_Texture* texture, const Vec2 c[4], const float uv[8], SDL_Color color) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c[i].x, c[i].y};
        v[i].color = color;
        v[i].tex_coord = {uv ? uv[2 * i] : 0.0f, uv ? uv[2 * i + 1] : 0.0f};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. Without uv the texture
    // coordinates are all zero, which suits a plain coloured quad.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

// Returns a copy of src at w by h, or null when the caller should draw from the source itself. The
// low bit of turn is a mirror flag and turn / 2 the number of clockwise quarter turns; w and h are
// the size before turning.
SDL_Texture* SdlRenderer::ScaledCopy(SDL_Texture* texture, const SDL_Rect& src, int w, int h, int turn) {
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, w, h, turn};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        if (scaled_.size() >= kMaxScaled) {
            return nullptr;
        }
        // Seen once: drawn scaled this time; a second frame at this size earns it a copy of its own.
        // A turned copy keeps the picture's own size, whatever it is drawn at: it is made at once.
        it = scaled_.emplace(key, Scaled{nullptr, frame_}).first;
        if (turn == 0) {
            return nullptr;
        }
    } else {
        const std::int64_t last = it->second.lastUsed;
        it->second.lastUsed = frame_;
        // A copy is made only if the same size was also asked for in the frame just before: first
        // seen in frame 10, made in frame 11. A picture that changes size every frame has a new
        // key each time and never fills the cache with textures. A second request within one
        // frame, from another damage rectangle, still gets null.
        if (it->second.texture || last != frame_ - 1) {
            return it->second.texture;
        }
    }
    Scaled& s = it->second;
    // An odd number of quarter turns lays the copy on its side.
    const bool onSide = (turn / 2) % 2 == 1;
    const int tw = onSide ? h : w, th = onSide ? w : h;
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    // The entry stays without a texture, so the caller falls back to the source, and a request in
    // the next frame tries again.
    if (!s.texture) {
        return nullptr;
    }
    // This runs in the middle of Draw's pass, so the target and the damage clip are saved and put
    // back; otherwise the following items would land in the copy or outside the damage. The draw
    // colour is not restored, because every fill sets its own.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_SetRenderTarget(renderer_, s.texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE); // copy the pixels, alpha and all
    // DrawText leaves a label's colour on its texture. Without this reset the tint would be baked
    // into the copy and then applied again when the copy is drawn.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (turn == 0) {
        SDL_RenderCopy(renderer_, texture, &src, nullptr);
    } else {
        // Centres the unturned picture on the turned texture, so that rotating about the centre
        // fills it. A 100x60 picture goes into a 60x100 texture at (-20, 20), and its centre (30,
        // 50) is the texture's centre.
        const SDL_Rect dst{(tw - w) / 2, (th - h) / 2, w, h};
        SDL_RenderCopyEx(renderer_, texture, &src, &dst, 90.0 * (turn / 2), nullptr,
                         turn % 2 == 1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    return s.texture;
}

// Draws a turned or mirrored rectangle with SDL's copy calls. False means nothing was drawn and
// the caller has to use Geometry instead.
bool SdlRenderer::CopyTurned(SDL_Texture* texture, const SDL_Rect& src, const Vec2 c[4], SDL_Color color) {
    if (!software_) {
        return false;
    }
    Vec2 across = c[3] - c[0], up = c[1] - c[0];
    const float w = across.Length(), h = up.Length();
    const float cross = across.x * up.y - across.y * up.x;
    // The dot product divided by w * h is the cosine of the angle between the sides, so about half
    // a degree off a right angle is tolerated. Sides under a pixel are refused too, which keeps
    // the rounded sizes below at 1 or more.
    if (w < 1 || h < 1 || std::fabs(across.x * up.x + across.y * up.y) > 0.01f * w * h) {
        return false; // squashed at an angle: not a rectangle any more
    }
    // Upright, "up" points to smaller rows and the cross product is negative; positive means mirrored.
    const bool mirrored = cross > 0;
    if (mirrored) {
        // Turning the side round leaves a pure rotation, and the horizontal flip makes up for it.
        // A picture mirrored top to bottom, for example, becomes a half turn plus a flip.
        across = -across;
    }
    const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    const double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    // A whole number of quarter turns (a table laid on its side) is turned once, at the picture's own
    // size, into a copy that is then drawn like an upright picture (scaled, and copied at its scaled
    // size from the second frame on).
    const double quarters = angle / 90.0;
    const long quarter = std::lround(quarters);
    if (std::fabs(quarters - static_cast<double>(quarter)) < 1e-4 && (quarter % 4 != 0 || mirrored)) {
        // Brings negative turns into 0 to 3 before packing in the mirror bit: -90 degrees is
        // quarter -1, which becomes 3 and gives turn 6, or 7 when mirrored.
        const int turn = static_cast<int>((quarter % 4 + 4) % 4) * 2 + (mirrored ? 1 : 0);
        if (SDL_Texture* turned = ScaledCopy(texture, src, src.w, src.h, turn)) {
            const bool onSide = (turn / 2) % 2 == 1;
            const int dw = onSide ? ih : iw, dh = onSide ? iw : ih;
            SDL_Rect from{0, 0, onSide ? src.h : src.w, onSide ? src.w : src.h};
            SDL_Texture* copy = turned;
            if (from.w != dw || from.h != dh) {
                // The turned copy is itself the source here, so its scaled version is cached under
                // the turned texture's address. In the first frame there is none yet, and the copy
                // below scales from the turned picture.
                if (SDL_Texture* scaled = ScaledCopy(turned, from, dw, dh)) {
                    copy = scaled;
                    from = {0, 0, dw, dh};
                }
            }
            const SDL_Rect dst{static_cast<int>(std::lround(centre.x - static_cast<float>(dw) / 2)),
                               static_cast<int>(std::lround(centre.y - static_cast<float>(dh) / 2)), dw, dh};
            SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(copy, color.a);
            SDL_RenderCopy(renderer_, copy, &from, &dst);
            SDL_SetTextureColorMod(copy, 255, 255, 255);
            SDL_SetTextureAlphaMod(copy, 255);
            return true;
        }
    }
    SDL_Texture* from = texture;
    SDL_Rect fromSrc = src;
    if (src.w != iw || src.h != ih) {
        from = ScaledCopy(texture, src, iw, ih);
        fromSrc = {0, 0, iw, ih};
        if (!from) {
            // No copy at this size yet: the turned copy scales as it goes. (The software renderer's
            // geometry path is not used for these: it fails on large quads reaching off the screen.)
            from = texture;
            fromSrc = src;
        }
    }
    // The destination is the unturned rectangle around the quad's centre, as SDL rotates about the
    // middle when given no pivot. It stays in fractions of a pixel, so slow movement at an angle
    // is not rounded to whole pixels.
    const SDL_FRect dst{centre.x - static_cast<float>(iw) / 2, centre.y - static_cast<float>(ih) / 2,
                        static_cast<float>(iw), static_cast<float>(ih)};
    SDL_SetTextureColorMod(from, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(from, color.a);
    SDL_RenderCopyExF(renderer_, from, &fromSrc, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    return true;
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
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        if (item.axisAligned) {
            // Corners 1 and 3 are the top-left and the bottom-right, the pair Snapped expects.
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
    const Rect& s = item.source;
    if (item.axisAligned) {
        SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                     static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
        const SDL_Rect dst = Snapped(item.corner[1], item.corner[3]);
        if (Empty(dst)) {
            return;
        }
        SDL_Texture* from = tex;
        // Only the software renderer gains from a ready-scaled copy. Once there is one, src has to
        // cover the whole copy instead of the part of the original picture.
        if (software_ && (src.w != dst.w || src.h != dst.h)) {
            if (SDL_Texture* scaled = ScaledCopy(tex, src, dst.w, dst.h)) {
                from = scaled;
                src = {0, 0, dst.w, dst.h};
            }
        }
        SDL_SetTextureColorMod(from, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(from, color.a);
        SDL_RenderCopy(renderer_, from, &src, &dst);
        SDL_SetTextureColorMod(from, 255, 255, 255);
        SDL_SetTextureAlphaMod(from, 255);
        return;
    }
    const SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                       static_cast<int>(std::lround(s.w)), static_cast<int>(std::lround(s.h))};
    if (CopyTurned(tex, src, item.corner, color)) {
        return;
    }
    // Geometry wants fractions of the texture: a source from x = 64, 128 wide, in a texture 256
    // wide gives 0.25 and 0.75.
    const float u0 = s.x / static_cast<float>(tw), u1 = (s.x + s.w) / static_cast<float>(tw);
    const float v0 = s.y / static_cast<float>(th), v1 = (s.y + s.h) / static_cast<float>(th);
    // Corners bottom-left, top-left, top-right, bottom-right; texture rows run downwards.
    const float uv[8] = {u0, v1, u0, v0, u1, v0, u1, v1};
    Geometry(tex, item.corner, uv, color);
}

void SdlRenderer::DrawText(const DrawItem& item, const Placed& placed) {
    SDL_Texture* tex = placed.text.texture;
    if (!tex) {
        return;
    }
    const SDL_Color color = ToSdl(item.color);
    if (item.axisAligned) {
        // The colour is left on the texture afterwards, so other code that draws or copies this
        // texture must set its own modulation first.
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        const SDL_Rect dst = Snapped(placed.quad[1], placed.quad[3]);
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
        return;
    }
    if (CopyTurned(tex, SDL_Rect{0, 0, placed.text.width, placed.text.height}, placed.quad, color)) {
        return;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    static const float kUv[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    Geometry(tex, placed.quad, kUv, color);
}

} // namespace engine

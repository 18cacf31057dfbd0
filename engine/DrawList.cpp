/*
 * Flattens the canvases of a world into quads, labels, clips and click targets in pixels. Build()
 * refreshes its cached canvas lists, sorts the active root canvases and starts one Visit() for
 * each, which recurses through the tree and passes opacity, click permission, clip index and the
 * parent's matrix down. The result lists are shared by the whole build and grow during it, so a
 * clip is named by its index and not by its address. A hit test runs the same walk with drawItems
 * off and skips the drawing work.
 */
#include "engine/DrawList.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinArea = 0.25f; // square pixels; anything smaller is edge-on and draws nothing

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The comparisons are strict, so rectangles that only touch do not intersect: x spans 0 to 10 and
// 10 to 15 fail at 10 < 10.
bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Separate rectangles give a zero size, not a negative one: x spans 0 to 10 and 20 to 30 yield x0
// = 20, x1 = 10 and width 0.
Rect Intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Bounds(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The area of the parallelogram spanned by the two edges that leave corner 0; corner 2 is not
// read.
float Area(const Vec2 c[4]) {
    return std::fabs(Cross(c[1] - c[0], c[3] - c[0]));
}

// The last two tests fix the orientation, with y counted downwards: a mirrored or upside-down
// rectangle has straight edges too, but is not upright here.
bool IsUpright(const Vec2 c[4]) {
    constexpr float e = 1e-3f;
    return std::fabs(c[0].x - c[1].x) < e && std::fabs(c[2].x - c[3].x) < e &&
           std::fabs(c[1].y - c[2].y) < e && std::fabs(c[0].y - c[3].y) < e && c[1].x < c[2].x &&
           c[1].y < c[0].y;
}

// Object-local point -> canvas pixels.
struct PixelMap {
    Mat4 toCanvas;
    Rect canvasRect;
    float scale = 1;
    Vec2 operator()(float x, float y) const {
        Vec3 p = toCanvas.TransformPoint({x, y, 0});
        // Canvas y runs up and pixel y runs down from the canvas's top edge. With a canvas
        // rectangle from y = -300 to 300 and scale 2, y = 300 lands on row 0 and y = -300 on row
        // 1200.
        return {(p.x - canvasRect.x) * scale, (canvasRect.y + canvasRect.h - p.y) * scale};
    }
    void Corners(const Rect& r, Vec2 out[4]) const {
        out[0] = (*this)(r.x, r.y);
        out[1] = (*this)(r.x, r.y + r.h);
        out[2] = (*this)(r.x + r.w, r.y + r.h);
        out[3] = (*this)(r.x + r.w, r.y);
    }
};

// What a component is to the walk, looked up once per component by its type.
// kKnown marks a type already looked up (none of the others may be set).
enum Role : std::uint8_t { kGroup = 1, kScroll = 2, kMask = 4, kGraphic = 8, kKnown = 16 };

std::uint8_t RoleFromType(const Component& c) {
    return static_cast<std::uint8_t>((IsA<CanvasGroup>(c) ? kGroup : 0) | (IsA<ScrollRect>(c) ? kScroll : 0) |
                                     (IsA<RectMask2D>(c) ? kMask : 0) | (IsA<Graphic>(c) ? kGraphic : 0) |
                                     kKnown);
}

std::vector<std::uint8_t> g_roles; // by type index; 0: not asked yet

// The IsA tests run once per type index, and kKnown makes even a type without a role non-zero, so
// it is not asked again. kNoTypeIndex has to be caught before the resize, which would otherwise
// size the table by that marker.
std::uint8_t RoleOf(const Component& c) {
    const std::uint32_t index = c.TypeIndex();
    if (index < g_roles.size() && g_roles[index] != 0) {
        return g_roles[index];
    }
    if (index == Component::kNoTypeIndex) {
        return RoleFromType(c);
    }
    if (index >= g_roles.size()) {
        g_roles.resize(index + 1, 0);
    }
    g_roles[index] = RoleFromType(c);
    return g_roles[index];
}

// Gives Visit() an empty list to loop over when an object has no enabled graphic; a list of
// unique_ptr could not be copied.
const std::vector<std::unique_ptr<Component>> kNoComponents;

// Neither switched off nor on its way out.
bool Shown(const Object& object) {
    return object.ActiveSelf() && !object.IsPendingDestroy();
}

// Climbs all the way up and keeps the last canvas met, so a nested canvas yields to the outermost
// one. Null when neither the object nor a parent carries a canvas.
const Canvas* RootCanvas(const Object& object) {
    const Canvas* found = nullptr;
    for (const Object* o = &object; o; o = o->Parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            found = c;
        }
    }
    return found;
}

} // namespace

// State of one canvas's walk, shared by all its Visit() calls. The highlight fields carry a result
// back to Build(), which draws the outline once the whole tree is listed.
struct DrawList::Walk {
    const Canvas* canvas = nullptr;
    int canvasIndex = 0;
    Rect canvasRect;
    float scale = 1;
    Rect screen; // the canvas in pixels
    const Options* options = nullptr;
    bool highlightFound = false;
    Vec2 highlight[4];
};

// Empties the results of a build but not the cached canvas lists, which stay valid from one build
// to the next.
void DrawList::Clear() {
    items_.clear();
    clips_.clear();
    targets_.clear();
    canvases_.clear();
    masks_.clear();
}

// Changes the built list in place, so a second call adds to the first. Positions take scale and
// offset, sizes only the scale: with scale 2 and offset 10, a clip at x = 5 of width 5 becomes x =
// 20, width 10.
void DrawList::MapPixels(float scale, Vec2 offset) {
    auto map = [&](Vec2& p) { p = p * scale + offset; };
    for (DrawItem& item : items_) {
        for (Vec2& c : item.corner) {
            map(c);
        }
        item.unitPixels *= scale;
    }
    for (RaycastTarget& t : targets_) {
        for (Vec2& c : t.corner) {
            map(c);
        }
    }
    for (Rect& r : clips_) {
        r = {r.x * scale + offset.x, r.y * scale + offset.y, r.w * scale, r.h * scale};
    }
    for (DrawCanvas& c : canvases_) {
        c.scale *= scale;
        c.height *= scale;
    }
}

void DrawList::Build(World& world, const Options& options) {
    Clear();
    // Two levels of caching: the search through the world repeats only for another world or canvas
    // generation, the choice of roots also when the structure version changes. Enabled and active
    // states belong to neither key, so they are tested in every build below.
    const bool canvasesChanged = canvasesWorld_ != &world || canvasGeneration_ != Canvas::Generation();
    if (canvasesChanged) {
        canvasesWorld_ = &world;
        canvasGeneration_ = Canvas::Generation();
        allCanvases_ = world.FindObjectsOfType<Canvas>(true);
    }
    if (canvasesChanged || rootsVersion_ != world.StructureVersion()) {
        rootsVersion_ = world.StructureVersion();
        rootCanvases_.clear();
        for (Canvas* c : allCanvases_) {
            // A nested canvas fails this test. Its content is listed during the walk of the outer
            // canvas, and a walk of its own would list it twice.
            if (c->IsAlive() && RootCanvas(c->GetObject()) == c) {
                rootCanvases_.push_back(c);
            }
        }
    }
    canvasScratch_.clear();
    for (Canvas* c : rootCanvases_) {
        if (c->Enabled() && c->GetObject().ActiveInHierarchy()) {
            canvasScratch_.push_back(c);
        }
    }
    // Stable, so canvases with equal sortingOrder keep their order in rootCanvases_.
    std::stable_sort(canvasScratch_.begin(), canvasScratch_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvasScratch_) {
        Walk walk;
        walk.canvas = c;
        // Taken before the push_back below, so it is the index that this canvas's entry will get.
        walk.canvasIndex = static_cast<int>(canvases_.size());
        walk.canvasRect = c->GetTransform().GetRect();
        walk.scale = c->ScaleFactor();
        walk.screen = {0, 0, walk.canvasRect.w * walk.scale, walk.canvasRect.h * walk.scale};
        walk.options = &options;
        canvases_.push_back({c, walk.scale, walk.screen.h});
        Visit(walk, c->GetObject(), nullptr, 1.0f, true, -1);
        if (walk.highlightFound) {
            // Four bands just outside the focused element's bounding box.
            Rect b = Bounds(walk.highlight);
            const float w = options.highlightWidth;
            // The upper and lower bands include the corners and the side bands span only the box's
            // height, so no pixel is covered twice. A box {100, 50, 80, 40} with width 6 gives an
            // upper band {94, 44, 92, 6} and a left band {94, 50, 6, 40}.
            const Rect bands[4] = {{b.x - w, b.y - w, b.w + 2 * w, w},
                                   {b.x - w, b.y + b.h, b.w + 2 * w, w},
                                   {b.x - w, b.y, w, b.h},
                                   {b.x + b.w, b.y, w, b.h}};
            for (const Rect& r : bands) {
                DrawItem item;
                // The item's clip stays at -1, so a clip that cuts the focused element does not
                // cut its outline.
                item.axisAligned = true;
                item.corner[0] = {r.x, r.y + r.h};
                item.corner[1] = {r.x, r.y};
                item.corner[2] = {r.x + r.w, r.y};
                item.corner[3] = {r.x + r.w, r.y + r.h};
                item.color = options.highlightColor;
                items_.push_back(item);
            }
        }
    }
}

// Goes over the components twice: groups, scroll views and masks must be known before a graphic is
// listed, whatever the order of the components. alpha, raycasts and clip are this call's own
// copies, so changes reach the children but not the siblings.
void DrawList::Visit(Walk& walk, const Object& object, const Mat4* parentToCanvas, float alpha, bool raycasts,
                     int clip) {
    if (!Shown(object)) {
        return;
    }
    const Transform& t = object.GetTransform();
    bool ownMask = false; // a RectMask2D, switched on or not
    bool graphics = false;
    for (const auto& comp : object.Components()) {
        if (!comp->IsAlive()) {
            continue;
        }
        const std::uint8_t role = RoleOf(*comp);
        ownMask = ownMask || (role & kMask) != 0;
        if (!comp->Enabled()) {
            continue;
        }
        if ((role & kGroup) != 0) {
            const auto* g = static_cast<const CanvasGroup*>(comp.get());
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Click permission can only be lost
            // on the way down; an inner group cannot switch it on again.
            alpha *= g->alpha;
            raycasts = raycasts && g->blocksRaycasts && g->interactable;
        } else if ((role & kScroll) != 0) {
            // The viewport's own visit recognises it in this list, so it has to be noted before
            // the walk gets there.
            masks_.push_back(static_cast<const ScrollRect*>(comp.get())->Viewport());
        }
        graphics = graphics || (role & kGraphic) != 0;
    }
    if (alpha <= 0) {
        return; // nothing under a fully transparent group is drawn or takes clicks
    }
    // With raycasts off the whole subtree can go, since nothing below can turn it on again. A leaf
    // without an enabled graphic goes too, unless it is the highlighted object.
    if (!walk.options->drawItems &&
        (!raycasts || (!graphics && object.Children().empty() && walk.options->highlight != &object))) {
        return; // a hit test, and nothing here takes clicks
    }

    // Object-local to canvas, worked out only when something here or below needs it: a hit test
    // passes by most objects (leaves that take no clicks) without it.
    PixelMap map{{}, walk.canvasRect, walk.scale};
    bool mapKnown = false;
    auto pixels = [&]() -> const PixelMap& {
        if (!mapKnown) {
            // Without a parent matrix this is the canvas itself, whose local space is canvas
            // space, so its own transform is not applied.
            if (parentToCanvas) {
                map.toCanvas = *parentToCanvas * t.LocalMatrix();
            }
            mapKnown = true;
        }
        return map;
    };
    const Rect rect = t.GetRect();
    // The object's own corners, worked out only when something here needs them (most objects are
    // only passed through on the way to their children).
    Vec2 cornersStore[4];
    bool cornersKnown = false;
    auto corners = [&]() -> const Vec2* {
        if (!cornersKnown) {
            pixels().Corners(rect, cornersStore);
            cornersKnown = true;
        }
        return cornersStore;
    };

    const bool masks = ownMask || std::find(masks_.begin(), masks_.end(), &object) != masks_.end();
    if (masks) {
        // Cutting with the inherited clip keeps a nested clip inside the outer one, so an item
        // needs just one index. A clip {0, 0, 100, 100} and a mask {50, 50, 100, 100} give {50,
        // 50, 50, 50}.
        Rect r =
            Intersection(Bounds(corners()), clip >= 0 ? clips_[static_cast<std::size_t>(clip)] : walk.screen);
        clip = static_cast<int>(clips_.size());
        clips_.push_back(r);
    }
    // A reference into clips_, so it has to be taken after the push_back above and must not be
    // used after visiting the children, whose clips may move the storage.
    const Rect& visible = clip >= 0 ? clips_[static_cast<std::size_t>(clip)] : walk.screen;

    // Lists one quad, or nothing when it is edge-on or wholly outside the visible area, so callers
    // cannot count on a new item.
    auto emit = [&](const Graphic& g, const Rect& local, const Texture* tex, const Rect& src) {
        DrawItem item;
        pixels().Corners(local, item.corner);
        if (Area(item.corner) < kMinArea || !Intersects(Bounds(item.corner), visible)) {
            return;
        }
        item.axisAligned = IsUpright(item.corner);
        item.texture = tex;
        item.source = src;
        Color c = g.color * g.stateTint;
        c.a *= alpha;
        item.color = c;
        item.clip = clip;
        item.graphic = &g;
        items_.push_back(item);
    };

    for (const auto& comp : graphics ? object.Components() : kNoComponents) {
        if (!comp->Enabled() || !comp->IsAlive() || (RoleOf(*comp) & kGraphic) == 0) {
            continue;
        }
        auto* g = static_cast<const Graphic*>(comp.get());
        if (!walk.options->drawItems) {
            // a hit test: only the raycast target below
        } else if (auto* img = ComponentCast<Image>(g)) {
            const Sprite* sp = img->sprite.get();
            const Texture* tex = sp ? sp->texture.get() : nullptr;
            // Without a sprite or its texture, the image is a flat quad in its colour.
            if (!sp || !tex) {
                emit(*g, rect, nullptr, {});
            } else if (img->type == Image::Type::Sliced && sp->HasBorder()) {
                const Rect& reg = sp->region;
                // The border is stored as left, bottom, right, top.
                float bl = sp->border[0], bb = sp->border[1], br = sp->border[2], bt = sp->border[3];
                // Borders shrink together when the rectangle is smaller than they are.
                float kx = (bl + br) > rect.w && bl + br > 0 ? rect.w / (bl + br) : 1;
                // Borders of 30 and 30 in a height of 40 give ky = 40 / 60: both outer rows become
                // 20 tall and the middle row shrinks to nothing.
                float ky = (bb + bt) > rect.h && bb + bt > 0 ? rect.h / (bb + bt) : 1;
                const float xs[4] = {rect.x, rect.x + bl * kx, rect.x + rect.w - br * kx, rect.x + rect.w};
                const float ys[4] = {rect.y, rect.y + bb * ky, rect.y + rect.h - bt * ky, rect.y + rect.h};
                // The source is cut at the full border widths even when kx or ky is below 1, so a
                // corner is squeezed and not cropped.
                const float sx[4] = {reg.x, reg.x + bl, reg.x + reg.w - br, reg.x + reg.w};
                // Source rows run top-down; local rows bottom-up.
                const float sy[4] = {reg.y + reg.h, reg.y + reg.h - bb, reg.y + bt, reg.y};
                for (int j = 0; j < 3; ++j) {
                    for (int i = 0; i < 3; ++i) {
                        Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                        // sy falls as j rises, so sy[j + 1] is the upper edge. A region 64 tall
                        // with borders of 8 below and 16 above has sy = {64, 56, 16, 0}, and the
                        // bottom row reads from y = 56, height 8.
                        Rect src{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
                        // A zero border leaves empty cells, which are skipped.
                        if (local.w > 0 && local.h > 0 && src.w > 0 && src.h > 0) {
                            emit(*g, local, tex, src);
                        }
                    }
                }
            } else {
                Rect local = rect;
                if (img->preserveAspect && sp->region.w > 0 && sp->region.h > 0 && rect.w > 0 && rect.h > 0) {
                    // Fits the picture inside the rectangle and centres it: a 100 x 50 region has
                    // aspect 2, so in a 300 x 100 rectangle it becomes 200 wide and starts 50
                    // further right.
                    const float aspect = sp->region.w / sp->region.h;
                    if (rect.w / rect.h > aspect) {
                        local.w = rect.h * aspect;
                        local.x = rect.x + (rect.w - local.w) / 2;
                    } else {
                        local.h = rect.w / aspect;
                        local.y = rect.y + (rect.h - local.h) / 2;
                    }
                }
                emit(*g, local, tex, sp->region);
            }
        } else if (auto* raw = ComponentCast<RawImage>(g)) {
            const Texture* tex = raw->texture.get();
            Rect src{};
            if (tex) {
                // uvRect is bottom-up like the rest of the user interface; texture rows are top-down.
                const Rect& uv = raw->uvRect;
                // In a texture 256 tall, uv y = 0 with h = 0.25 gives y = 192 and height 64, the
                // lowest quarter of the picture.
                src = {uv.x * static_cast<float>(tex->width),
                       (1 - uv.y - uv.h) * static_cast<float>(tex->height),
                       uv.w * static_cast<float>(tex->width), uv.h * static_cast<float>(tex->height)};
            }
            emit(*g, rect, tex, src);
        } else if (auto* text = ComponentCast<Text>(g)) {
            if (!text->text.empty()) {
                // emit() may have listed nothing, and then items_.back() would be another
                // graphic's item.
                const std::size_t before = items_.size();
                emit(*g, rect, nullptr, {});
                if (items_.size() > before) {
                    DrawItem& item = items_.back();
                    item.kind = DrawItem::Kind::Text;
                    item.text = text;
                    // One local unit upwards, measured in pixels, takes in the canvas scale and
                    // the element's own vertical scale: 2 and 1.5 make 3.
                    Vec2 up = pixels()(rect.x, rect.y + 1) - pixels()(rect.x, rect.y);
                    item.unitPixels = up.Length();
                }
            }
        }
        // The target is the element's full rectangle, whatever was drawn: an empty text, or the
        // margin beside an aspect-fitted image, still takes clicks.
        if (walk.options->raycastTargets && raycasts && g->raycastTarget) {
            RaycastTarget target;
            target.graphic = g;
            std::copy(corners(), corners() + 4, target.corner);
            target.clip = clip;
            target.canvas = walk.canvasIndex;
            if (Area(target.corner) >= kMinArea && Intersects(Bounds(target.corner), visible)) {
                targets_.push_back(target);
            }
        }
    }
    if (walk.options->highlight == &object) {
        walk.highlightFound = true;
        std::copy(corners(), corners() + 4, walk.highlight);
    }

    // Children come after the object's own graphics and so lie in front of them. The matrix
    // pointer leads into this call's map, which lives until the recursion returns.
    for (const Object* child : object.Children()) {
        if (Shown(*child)) {
            Visit(walk, *child, &pixels().toCanvas, alpha, raycasts, clip);
        }
    }
}

bool DrawList::QuadContains(const Vec2 c[4], Vec2 p) {
    if (Area(c) < kMinArea) {
        return false;
    }
    // Inside a convex quad: p is on the same side of all four edges.
    int positive = 0, negative = 0;
    // A point on an edge gives 0 and counts for neither side, so the edges belong to the quad. For
    // a square from 0 to 10, (5, 5) gets four equal signs and (15, 5) gets mixed ones.
    for (int i = 0; i < 4; ++i) {
        float s = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        positive += s > 0 ? 1 : 0;
        negative += s < 0 ? 1 : 0;
    }
    return positive == 0 || negative == 0;
}

// Needs no built list: the corners come from the world matrices of the object and its root canvas.
// Visibility, opacity and clips play no part, and the outputs stay untouched when it returns
// false.
bool DrawList::PixelCorners(const Object& object, Vec2 out[4], float* canvasScale) {
    const Canvas* canvas = RootCanvas(object);
    if (!canvas) {
        return false;
    }
    const Transform& ct = canvas->GetTransform();
    PixelMap map{ct.WorldToLocal() * object.GetTransform().LocalToWorld(), ct.GetRect(),
                 canvas->ScaleFactor()};
    map.Corners(object.GetTransform().GetRect(), out);
    if (canvasScale) {
        *canvasScale = canvas->ScaleFactor();
    }
    return true;
}

} // namespace engine

#pragma once
// The user interface flattened into what a renderer draws, in drawing order.
//
// Build() walks every canvas (lowest sortingOrder first, each canvas's tree depth-first in sibling
// order) and turns each visible Image, RawImage and Text into items: quads with a texture region (or a
// flat colour) and text labels, with screen-pixel corners (y down from the top-left, the way a window
// counts rows) taken from the elements' world corners. A rotation about the screen axis and a turn
// about the vertical axis (a card seen edge-on is squashed horizontally) therefore come out of the
// corners with no special case; an element turned edge-on has no area and draws nothing.
//
// Colours are tint x state tint x the opacity of every CanvasGroup above. A group at opacity 0 hides
// its whole subtree. Objects carrying a RectMask2D, and the viewport of a ScrollRect, clip what lies
// under them to their rectangle (the bounding box of its corners on screen).
//
// With raycast targets on, the same walk also lists every graphic that can take a click, front-most
// last, so hit testing and drawing always agree. Pointers in the list are valid until the frame ends.
// The list keeps its storage between builds, so building every frame does not allocate once warm.

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Object;
class Text;
class World;
struct Texture;

struct DrawItem {
    enum class Kind : std::uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    // The corners form an upright rectangle (corner[1] is its top-left, corner[3] its bottom-right).
    bool axisAligned = false;
    // Bottom-left, top-left, top-right, bottom-right of the element (or of its part), in pixels.
    Vec2 corner[4];
    const Texture* texture = nullptr; // null: a flat colour
    Rect source;                      // region of the texture in texture pixels, y down
    Color color;
    int clip = -1; // index into DrawList::Clips(), -1 for none
    const Graphic* graphic = nullptr;
    // Text only: the label, and screen pixels per canvas unit along the label's vertical axis (the
    // font size in pixels is text->fontSize * unitPixels).
    const Text* text = nullptr;
    float unitPixels = 1;
};

struct RaycastTarget {
    const Graphic* graphic = nullptr;
    Vec2 corner[4];
    int clip = -1;
    int canvas = 0; // index into DrawList::Canvases()
};

struct DrawCanvas {
    const Canvas* canvas = nullptr;
    float scale = 1;  // pixels per canvas unit
    float height = 0; // canvas height in pixels
};

class DrawList {
public:
    struct Options {
        bool raycastTargets = false;
        // Off: only the raycast targets, clips and canvases are listed (a hit test draws nothing).
        bool drawItems = true;
        // Outlined (keyboard focus) after the rest of its canvas.
        const Object* highlight = nullptr;
        Color highlightColor = Color::Rgb(255, 214, 64);
        float highlightWidth = 6; // pixels
    };

    void Build(World& world, const Options& options);
    void Build(World& world) { Build(world, Options{}); }
    void Clear();
    // Moves every pixel position to `p * scale + offset` (drawing at a window's own scale).
    void MapPixels(float scale, Vec2 offset);

    const std::vector<DrawItem>& Items() const { return items_; }
    const std::vector<Rect>& Clips() const { return clips_; }
    const std::vector<RaycastTarget>& RaycastTargets() const { return targets_; }
    const std::vector<DrawCanvas>& Canvases() const { return canvases_; }

    // True when `p` lies inside the quad (either winding); an edge-on quad contains nothing.
    static bool QuadContains(const Vec2 corner[4], Vec2 p);
    // The pixel corners of an object's rectangle (bottom-left, top-left, top-right, bottom-right) and
    // the scale of its canvas; false when the object is not under a canvas.
    static bool PixelCorners(const Object& object, Vec2 out[4], float* canvasScale = nullptr);

private:
    struct Walk;
    // `parentToCanvas`: the parent's local-to-canvas matrix (null for the canvas itself).
    void Visit(Walk& walk, const Object& object, const Mat4* parentToCanvas, float alpha, bool raycasts,
               int clip);

    std::vector<DrawItem> items_;
    std::vector<Rect> clips_;
    std::vector<RaycastTarget> targets_;
    std::vector<DrawCanvas> canvases_;
    std::vector<const Object*> masks_; // viewports of the scroll views met so far in this build
    std::vector<Canvas*> canvasScratch_;
    // Every canvas of the world, kept while no canvas is made or freed, and the root ones among
    // them, active or not, kept while the tree keeps its shape as well.
    std::vector<Canvas*> allCanvases_;
    const World* canvasesWorld_ = nullptr;
    std::uint64_t canvasGeneration_ = 0;
    std::vector<Canvas*> rootCanvases_;
    std::uint64_t rootsVersion_ = 0;
};

} // namespace engine

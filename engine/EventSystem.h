#pragma once
// Pointer and keyboard input for the user interface of one World.
//
// Pointer positions come in as screen pixels, y down from the top-left corner (rows as a window counts
// them). A press hit-tests the front-most raycast target under the pointer, in reverse drawing order,
// using the same walk as drawing (DrawList), so inactive objects, groups at opacity 0, groups that
// block no raycasts or are not interactable, and content clipped away by a scroll view's viewport
// never take a click. The events go to the nearest enabled handler at or above the hit object:
//   down   -> IPointerDownHandler          up   -> IPointerUpHandler above the pressed object
//   click  -> IPointerClickHandler, when the release lands on the same click handler as the press and
//             the pointer did not start a drag
//   drag   -> IDragHandler above the pressed object, once the pointer moved dragThreshold pixels
//   scroll -> IScrollHandler
// Handlers are held by weak handles between events: an element destroyed mid-press is skipped.
//
// Keyboard: Tab / Shift+Tab step the focus through the selectables that can be clicked now (reading
// order), the arrows move it to the nearest one in that direction, Enter presses the focused one if a
// click could still reach it (a panel opened over it takes the focus away).
// While an InputField is being edited, typing, Backspace, Delete, Home, End and Left/Right edit it,
// Enter submits and Escape stops editing. Otherwise every key goes first to the listeners of OnKey()
// (the game's own keys), and what they leave is handled here; Escape is the device's back key:
// OnBackKey().
//
// The helpers ClickAtPixel / ClickAt / Click go through exactly the same path (tests, autoplay).

#include "engine/DrawList.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;
class Selectable;
class World;

enum class Key { Tab, Left, Right, Up, Down, Enter, Escape, Backspace, Delete, Home, End, Space, Letter };

// A key as the listeners of OnKey() see it, before the event system's own handling; a listener that
// acts on it sets `handled`, and the event system then leaves it alone.
struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;
    char letter = 0; // 'a'..'z' for Key::Letter
    bool handled = false;
};

class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system that still exists, or null.
    static EventSystem* Current();
    // The device's back key (Escape on a desktop), raised when no text is being edited.
    static Event<>& OnBackKey();
    // Every key while no text is being edited (typing into a field never reaches it).
    static Event<KeyPress&>& OnKey();

    World& GetWorld() const { return world_; }

    // --- pointer (screen pixels, y down)
    void PointerDown(Vec2 pixel, int button = 0);
    void PointerMove(Vec2 pixel);
    void PointerUp(Vec2 pixel, int button = 0);
    // Wheel steps: positive when turned away from the user (scrolls a list towards its top).
    void Scroll(Vec2 pixel, float steps);
    bool IsPointerDown() const { return down_; }
    // The object of the front-most raycast target at that pixel, or null.
    Object* Raycast(Vec2 pixel);

    // --- helpers through the same path
    // Press and release at one pixel; returns the object that was hit (or null).
    Object* ClickAtPixel(Vec2 pixel);
    // A point in canvas units of the front-most canvas, y up from its bottom-left corner.
    Object* ClickAt(Vec2 canvasPoint);
    // Clicks the centre of `target`'s rectangle; true when the click landed on it (on it or on
    // something under it in the tree), false when something else covers that point or nothing is hit.
    bool Click(const Object& target);
    bool Click(const Object* target) { return target && Click(*target); }
    // Press at `from`, move in `steps` steps to `to`, release.
    void DragPixels(Vec2 from, Vec2 to, int steps = 8);
    // Canvas point of the front-most canvas -> screen pixel.
    Vec2 CanvasToPixel(Vec2 canvasPoint);

    // --- keyboard
    void KeyDown(Key key, bool shift = false);
    // A letter key ('a'..'z'); its text, when a field is being edited, comes through TextInput.
    void LetterDown(char letter);
    // Typed text (UTF-8), for the InputField being edited.
    void TextInput(std::string_view utf8);

    // The focused selectable while a click could reach it. Focus on a control that a panel has since
    // covered, that faded out or went away leaves it (and Enter never presses it); the focus ring is
    // drawn only on what this returns.
    Selectable* Focused();
    void SetFocus(Selectable* selectable);
    // True when `s` takes input and a click at its centre would land on it now (the rule that keeps
    // the focus off what a panel covers).
    bool IsReachable(Selectable& s) { return Reachable(s); }
    // An object outlined as the focus is, while no control has the focus (a card the keys are on).
    void SetMarked(Object* object);
    Object* Marked() const;

    float dragThreshold = 10; // pixels

private:
    struct Hit {
        Object* object = nullptr;
        int canvas = -1;
    };
    Hit RaycastHit(Vec2 pixel);
    struct Press {
        Hit hit;
        bool reached = false; // the press landed on the target asked about, or under it in the tree
        // Nothing but the hit test ran: no handler, no field left editing. The world is still as the
        // hit test saw it, so a release at the same pixel hits the same thing.
        bool untouched = false;
    };
    // PointerDown, telling whether it landed on `target` (null: none asked about).
    Press PressAt(Vec2 pixel, int button, const Object* target);
    // PointerUp. `unchanged`: the press just made at this pixel, when it left the world untouched;
    // its hit then stands for the release's (one hit test per click instead of two).
    void Release(Vec2 pixel, int button, const Press* unchanged);
    PointerEvent MakeEvent(Vec2 pixel, int canvas, int button) const;
    void MoveFocus(Key key, bool shift);
    void CollectFocusable();
    // True when `s` takes input and a click at its centre would land on it (the centre, in pixels).
    bool Reachable(Selectable& s, Vec2* centre = nullptr);

    World& world_;
    EventSystem* previous_ = nullptr;
    DrawList list_;

    bool down_ = false;
    int downButton_ = 0;
    int downCanvas_ = -1;
    Vec2 downPixel_;
    Vec2 lastPixel_;
    Ref<Object> pressed_;
    Ref<Component> clickHandler_;
    Ref<Component> dragHandler_;
    bool dragging_ = false;

    Ref<Selectable> focus_;
    Ref<Object> marked_;
    struct Focusable {
        Selectable* selectable;
        Vec2 centre;
    };
    std::vector<Focusable> focusable_;
};

} // namespace engine

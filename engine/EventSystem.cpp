/*
 * Turns pointer and keyboard input into calls on components. A press hit-tests the world and
 * records the pressed object with its click and drag handlers; moves and the release work from
 * that record until Release() clears it. Each hit test rebuilds list_, and MakeEvent() reads the
 * canvas scales from it, so a build has to come first. Keys go to the field being edited, else to
 * the OnKey() listeners, and only an unhandled key moves or presses the focus.
 */
#include "engine/EventSystem.h"

#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

EventSystem* g_current = nullptr;

// The nearest enabled component at or above `from` that implements I.
template <class I>
Component* FindHandler(Object* from) {
    for (Object* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            // Handler interfaces are found by dynamic_cast on the component, so one component can
            // implement several of them.
            if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) {
                return c.get();
            }
        }
    }
    return nullptr;
}

// The object counts as under itself; a null object is under nothing.
bool IsAtOrUnder(const Object* o, const Object* root) {
    for (; o; o = o->Parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

Vec2 Centre(const Vec2 c[4]) {
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

} // namespace

// The newest system becomes the current one, and its destructor hands the place back to the one
// before.
EventSystem::EventSystem(World& world) : world_(world), previous_(g_current) {
    g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) {
        g_current = previous_;
    }
}

EventSystem* EventSystem::Current() {
    return g_current;
}

// One event for the whole process, made on first use and shared by all systems.
Event<>& EventSystem::OnBackKey() {
    static Event<> e;
    return e;
}

EventSystem::Hit EventSystem::RaycastHit(Vec2 pixel) {
    DrawList::Options options;
    options.raycastTargets = true;
    options.drawItems = false;
    list_.Build(world_, options);
    const auto& targets = list_.RaycastTargets();
    // Targets are listed front-most last, so the first match from the back is what the user sees
    // on top. The clip is tested apart because a target's corners are those of the whole element,
    // not of its visible part.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->clip >= 0 && !list_.Clips()[static_cast<std::size_t>(it->clip)].Contains(pixel)) {
            continue;
        }
        if (DrawList::QuadContains(it->corner, pixel)) {
            return {&it->graphic->GetObject(), it->canvas};
        }
    }
    return {};
}

Object* EventSystem::Raycast(Vec2 pixel) {
    return RaycastHit(pixel).object;
}

// Converts pixels to canvas units with y upwards: at scale 2 and height 1200, pixel (400, 200)
// becomes (200, 500). An index outside the list falls back to the last canvas, the front-most.
// delta is measured from lastPixel_, so that may be updated only after the event is made.
PointerEvent EventSystem::MakeEvent(Vec2 pixel, int canvas, int button) const {
    PointerEvent e;
    e.button = button;
    const auto& canvases = list_.Canvases();
    if (canvases.empty()) {
        e.position = pixel;
        return e;
    }
    const DrawCanvas& c = canvas >= 0 && canvas < static_cast<int>(canvases.size())
                              ? canvases[static_cast<std::size_t>(canvas)]
                              : canvases.back();
    e.position = {pixel.x / c.scale, (c.height - pixel.y) / c.scale};
    e.delta = {(pixel.x - lastPixel_.x) / c.scale, -(pixel.y - lastPixel_.y) / c.scale};
    return e;
}

void EventSystem::PointerDown(Vec2 pixel, int button) {
    PressAt(pixel, button, nullptr);
}

EventSystem::Press EventSystem::PressAt(Vec2 pixel, int button, const Object* target) {
    // A press while another is still down first ends the earlier one, with its own button and at
    // its last position, so its handlers still get their release.
    if (down_) {
        PointerUp(lastPixel_, downButton_);
    }
    Press press;
    press.hit = RaycastHit(pixel);
    const Hit& hit = press.hit;
    // Before any handler runs: a press handler may change or destroy what was hit.
    press.reached = target && hit.object && IsAtOrUnder(hit.object, target);
    // Stays true only while no handler or listener has run; Release() may then reuse this hit
    // instead of testing again.
    press.untouched = true;
    down_ = true;
    downButton_ = button;
    downCanvas_ = hit.canvas;
    downPixel_ = lastPixel_ = pixel;
    dragging_ = false;
    pressed_ = hit.object;
    focus_ = nullptr; // the pointer takes over from the keyboard

    // A press anywhere but on the field being edited ends its editing.
    InputField* field = hit.object ? hit.object->GetComponentInParent<InputField>() : nullptr;
    if (InputField* editing = InputField::Editing(); editing && editing != field) {
        press.untouched = false; // its end-of-editing listeners may change anything
        editing->DeactivateInputField();
    }
    clickHandler_ = FindHandler<IPointerClickHandler>(hit.object);
    // Only button 0 drags; with another button a move calls no handler.
    dragHandler_ = button == 0 ? FindHandler<IDragHandler>(hit.object) : nullptr;
    if (Component* c = FindHandler<IPointerDownHandler>(hit.object)) {
        press.untouched = false;
        dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(MakeEvent(pixel, hit.canvas, button));
    }
    return press;
}

void EventSystem::PointerMove(Vec2 pixel) {
    if (!down_) {
        lastPixel_ = pixel;
        return;
    }
    // The distance is measured from the press and not from the last move, so small steps add up.
    // The move that passes the threshold delivers both OnBeginDrag() and OnDrag().
    if (!dragging_ && dragHandler_ && (pixel - downPixel_).Length() >= dragThreshold) {
        dragging_ = true;
        if (auto* h = dynamic_cast<IDragHandler*>(dragHandler_.Get())) {
            h->OnBeginDrag(MakeEvent(pixel, downCanvas_, downButton_));
        }
    }
    if (dragging_) {
        // Fetched again, since OnBeginDrag() may have destroyed the handler.
        if (auto* h = dynamic_cast<IDragHandler*>(dragHandler_.Get())) {
            h->OnDrag(MakeEvent(pixel, downCanvas_, downButton_));
        }
    }
    lastPixel_ = pixel;
}

void EventSystem::PointerUp(Vec2 pixel, int button) {
    Release(pixel, button, nullptr);
}

void EventSystem::Release(Vec2 pixel, int button, const Press* unchanged) {
    if (!down_) {
        return;
    }
    // A release at a new place counts as a move first, so a drag gets its final position before it
    // ends.
    const bool moved = pixel.x != lastPixel_.x || pixel.y != lastPixel_.y;
    if (moved) {
        PointerMove(pixel);
    }
    // Reset before the handlers run, so a PointerUp() called from one of them returns at once.
    down_ = false;
    const Hit hit = unchanged && unchanged->untouched && !moved ? unchanged->hit : RaycastHit(pixel);
    const PointerEvent e = MakeEvent(pixel, hit.canvas >= 0 ? hit.canvas : downCanvas_, button);
    // The release goes to the object that was pressed, wherever the pointer is now.
    if (Component* c = FindHandler<IPointerUpHandler>(pressed_.Get())) {
        dynamic_cast<IPointerUpHandler*>(c)->OnPointerUp(e);
    }
    if (dragging_) {
        if (auto* h = dynamic_cast<IDragHandler*>(dragHandler_.Get())) {
            h->OnEndDrag(e);
        }
    } else if (Component* press = clickHandler_.Get()) {
        // Handlers are compared, not hit objects: pressing a button's label and releasing on its
        // icon still clicks, because both lead up to the same component. A drag never ends in a
        // click.
        if (FindHandler<IPointerClickHandler>(hit.object) == press) {
            dynamic_cast<IPointerClickHandler*>(press)->OnPointerClick(e);
        }
    }
    pressed_ = nullptr;
    clickHandler_ = nullptr;
    dragHandler_ = nullptr;
    dragging_ = false;
}

void EventSystem::Scroll(Vec2 pixel, float steps) {
    Hit hit = RaycastHit(pixel);
    if (Component* c = FindHandler<IScrollHandler>(hit.object)) {
        PointerEvent e = MakeEvent(pixel, hit.canvas, 0);
        // MakeEvent() fills in the pointer's movement, which is no part of a scroll.
        e.delta = {};
        e.scrollDelta = steps;
        dynamic_cast<IScrollHandler*>(c)->OnScroll(e);
    }
}

Object* EventSystem::ClickAtPixel(Vec2 pixel) {
    const Press press = PressAt(pixel, 0, nullptr);
    Ref<Object> hit = pressed_; // what the press landed on (the release may destroy it)
    Release(pixel, 0, &press);
    return hit.Get();
}

// The reverse of MakeEvent() for the front-most canvas: at scale 2 and height 1200, (200, 500)
// becomes pixel (400, 200).
Vec2 EventSystem::CanvasToPixel(Vec2 p) {
    list_.Build(world_);
    const auto& canvases = list_.Canvases();
    if (canvases.empty()) {
        return p;
    }
    const DrawCanvas& c = canvases.back();
    return {p.x * c.scale, c.height - p.y * c.scale};
}

Object* EventSystem::ClickAt(Vec2 canvasPoint) {
    return ClickAtPixel(CanvasToPixel(canvasPoint));
}

// Sends a real press and release to the target's centre. If something else covers that point it
// gets the click, and the result is false.
bool EventSystem::Click(const Object& target) {
    Vec2 corners[4];
    if (!target.ActiveInHierarchy() || !DrawList::PixelCorners(target, corners)) {
        return false;
    }
    // The press hit-tests the centre once; whether it reached the target is told from that.
    const Vec2 at = Centre(corners);
    const Press press = PressAt(at, 0, &target);
    Release(at, 0, &press);
    return press.reached;
}

void EventSystem::DragPixels(Vec2 from, Vec2 to, int steps) {
    PointerDown(from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // The last step lands on the end point: 0 to 100 in 4 steps visits 25, 50, 75 and 100.
        PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    PointerUp(to);
}

// --- keyboard ------------------------------------------------------------------------------------

Selectable* EventSystem::Focused() {
    Selectable* s = focus_.Get();
    if (s && !Reachable(*s)) {
        focus_ = nullptr; // covered by a panel, faded out or gone: the focus leaves it for good
        return nullptr;
    }
    return s;
}

bool EventSystem::Reachable(Selectable& s, Vec2* centre) {
    Vec2 corners[4];
    if (!s.IsInteractable() || !DrawList::PixelCorners(s.GetObject(), corners)) {
        return false;
    }
    // Only what a click would reach now: not covered by a panel, not faded out, not clipped.
    const Vec2 c = Centre(corners);
    Object* hit = Raycast(c);
    if (centre) {
        *centre = c;
    }
    // A hit on a child, such as a button's label, counts as reaching the control.
    return hit && IsAtOrUnder(hit, &s.GetObject());
}

void EventSystem::SetFocus(Selectable* selectable) {
    focus_ = selectable;
}

void EventSystem::CollectFocusable() {
    focusable_.clear();
    for (Selectable* s : world_.FindObjectsOfType<Selectable>()) {
        Vec2 c;
        if (Reachable(*s, &c)) {
            focusable_.push_back({s, c});
        }
    }
    // Reading order: rows top to bottom (centres within 16 pixels share a row), then left to right.
    std::stable_sort(focusable_.begin(), focusable_.end(), [](const Focusable& a, const Focusable& b) {
        // Rows are fixed bands: centres at y = 20 and 30 are both in band 1, while 34 is in band
        // 2. Comparing bands and not distances keeps the order consistent, as sorting requires.
        const float ra = std::floor(a.centre.y / 16), rb = std::floor(b.centre.y / 16);
        return ra != rb ? ra < rb : a.centre.x < b.centre.x;
    });
}

void EventSystem::MoveFocus(Key key, bool shift) {
    CollectFocusable();
    if (focusable_.empty()) {
        focus_ = nullptr;
        return;
    }
    // The focus moves on from where it is only while that control is among the reachable ones.
    Selectable* current = focus_.Get();
    auto it = std::find_if(focusable_.begin(), focusable_.end(),
                           [&](const Focusable& f) { return f.selectable == current; });
    if (it == focusable_.end()) {
        // With no usable starting point, Shift+Tab enters at the last control and other keys at
        // the first.
        focus_ = (key == Key::Tab && shift) ? focusable_.back().selectable : focusable_.front().selectable;
        return;
    }
    if (key == Key::Tab) {
        const auto n = static_cast<std::ptrdiff_t>(focusable_.size());
        // Adding n - 1 steps back without a negative index: with 5 controls, 0 goes to 4, and
        // forwards 4 goes to 5 % 5 = 0.
        std::ptrdiff_t i = (it - focusable_.begin()) + (shift ? n - 1 : 1);
        focus_ = focusable_[static_cast<std::size_t>(i % n)].selectable;
        return;
    }
    // Pixel rows count downwards, so Up is negative y.
    const Vec2 dir = key == Key::Left    ? Vec2{-1, 0}
                     : key == Key::Right ? Vec2{1, 0}
                     : key == Key::Up    ? Vec2{0, -1}
                                         : Vec2{0, 1};
    const Vec2 from = it->centre;
    float best = 0;
    Selectable* chosen = nullptr;
    for (const Focusable& f : focusable_) {
        const Vec2 v = f.centre - from;
        const float len2 = v.x * v.x + v.y * v.y;
        const float along = v.x * dir.x + v.y * dir.y;
        // Controls behind the current one or exactly beside it are no candidates.
        if (f.selectable == current || along <= 0 || len2 <= 0) {
            continue;
        }
        // Prefer what is near and straight ahead.
        const float score = along / std::sqrt(len2) / len2;
        // The score is the cosine of the angle over the squared distance. A control 100 straight
        // ahead scores 0.0001, one 50 ahead and 50 aside about 0.00014, so the nearer one wins. On
        // a tie the first in reading order stays.
        if (score > best) {
            best = score;
            chosen = f.selectable;
        }
    }
    // With nothing in that direction the focus stays where it is; arrows do not wrap round as Tab
    // does.
    if (chosen) {
        focus_ = chosen;
    }
}

Event<KeyPress&>& EventSystem::OnKey() {
    static Event<KeyPress&> event;
    return event;
}

void EventSystem::SetMarked(Object* object) {
    marked_ = object;
}

Object* EventSystem::Marked() const {
    return marked_.Get();
}

void EventSystem::LetterDown(char letter) {
    // During editing the letter arrives as text through TextInput().
    if (InputField::Editing()) {
        return;
    }
    KeyPress press{Key::Letter, false, letter, false};
    OnKey().Invoke(press);
}

void EventSystem::KeyDown(Key key, bool shift) {
    // While a field is edited, each key listed here returns inside this switch, so Escape ends the
    // editing without raising OnBackKey().
    if (InputField* field = InputField::Editing()) {
        switch (key) {
        case Key::Space:
        case Key::Letter:
            return; // typed: the text comes through TextInput
        case Key::Backspace:
            field->Backspace();
            return;
        case Key::Delete:
            field->DeleteForward();
            return;
        case Key::Left:
            field->MoveCaret(-1);
            return;
        case Key::Right:
            field->MoveCaret(1);
            return;
        case Key::Home:
            field->MoveCaretToStart();
            return;
        case Key::End:
            field->MoveCaretToEnd();
            return;
        case Key::Enter:
            field->Submit();
            return;
        case Key::Escape:
            field->DeactivateInputField();
            return;
        case Key::Tab:
            field->DeactivateInputField();
            // Makes the field the starting point, so Tab goes on to its neighbour.
            focus_ = field;
            MoveFocus(key, shift);
            return;
        case Key::Up:
        case Key::Down:
            return;
        }
    }
    // Listeners get the press by reference and set handled to stop the default action below.
    KeyPress press{key, shift, 0, false};
    OnKey().Invoke(press);
    if (press.handled) {
        return;
    }
    switch (key) {
    case Key::Escape:
        OnBackKey().Invoke();
        return;
    case Key::Enter:
        // Focused() tests again that the control can be reached, so Enter does not press one that
        // a panel has covered since.
        if (Selectable* s = Focused()) {
            s->Press();
        }
        return;
    case Key::Tab:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
        MoveFocus(key, shift);
        return;
    case Key::Backspace:
    case Key::Delete:
    case Key::Home:
    case Key::End:
    case Key::Space:
    case Key::Letter:
        return;
    }
}

void EventSystem::TextInput(std::string_view utf8) {
    // Text that arrives while no field is being edited is dropped.
    if (InputField* field = InputField::Editing()) {
        field->Insert(utf8);
    }
}

} // namespace engine

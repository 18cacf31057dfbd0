#pragma once
// Pointer input as components receive it. The event system finds the topmost raycast target under
// the pointer and sends the event to the nearest handler at or above it in the tree.

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;  // canvas units, y up from the bottom-left of the screen
    Vec2 delta;     // movement since the last drag event
    int button = 0; // 0 left / touch
    float scrollDelta = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};

} // namespace engine

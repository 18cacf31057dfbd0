/*
 * Compares the view's height with its content's once, then either hides the marker or lets scroll
 * events drive it. Awake has to find the scroll view before Start launches the check. The
 * listener's id is kept for unbinding, with 0 meaning none is bound.
 */
#include "ui/ScrollIndicatorsHandler.h"

namespace hearts {

void ScrollIndicatorsHandler::Awake() {
    scroll = GetComponent<engine::ScrollRect>();
}

bool ScrollIndicatorsHandler::IsEndOfScroll() const {
    const engine::ScrollRect* s = scroll.Get();
    // Without a scroll view the answer is true, which keeps the marker hidden. Using <= also
    // counts a position below 0 as the end.
    return !s || s->VerticalNormalizedPosition() <= 0;
}

void ScrollIndicatorsHandler::Start() {
    sizeCheck.Stop();
    sizeCheck = StartTask(CheckSize());
}

void ScrollIndicatorsHandler::OnDestroy() {
    if (listener != 0) {
        if (engine::ScrollRect* s = scroll.Get()) {
            s->onValueChanged.Remove(listener);
        }
    }
}

engine::Task ScrollIndicatorsHandler::CheckSize() {
    co_await engine::EndOfFrame();
    engine::ScrollRect* s = scroll.Get();
    engine::Object* content = s ? s->content.Get() : nullptr;
    // Equal heights count as fitting, since nothing is left below.
    if (!s || !content || GetTransform().Size().y >= content->GetTransform().Size().y) {
        if (engine::Object* marker = downIndicator.Get()) {
            marker->SetActive(false);
        }
        co_return;
    }
    if (listener != 0) {
        s->onValueChanged.Remove(listener);
    }
    listener = s->onValueChanged.Add(this, [this](engine::Vec2) { UpdateIndicator(); });
    // Sets the marker for the starting position, without waiting for the first scroll event.
    UpdateIndicator();
}

void ScrollIndicatorsHandler::UpdateIndicator() {
    if (engine::Object* marker = downIndicator.Get()) {
        marker->SetActive(!IsEndOfScroll());
    }
}

} // namespace hearts

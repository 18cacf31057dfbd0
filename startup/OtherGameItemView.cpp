/*
 * Passes an entry's content to the scene elements of its view; a call whose element is not set
 * does nothing.
 */
#include "startup/OtherGameItemView.h"

#include "engine/Object.h"

namespace hearts::other_games {

void OtherGameItemView::SetName(const std::string& text) {
    if (engine::Text* label = name.Get()) {
        label->text = text;
    }
}

void OtherGameItemView::SetImage(engine::TexturePtr picture) {
    if (engine::RawImage* raw = image.Get()) {
        // Must come before the move, which empties `picture`: tested afterwards, it would hide the
        // element every time.
        raw->GetObject().SetActive(picture != nullptr);
        raw->texture = std::move(picture);
    }
}

void OtherGameItemView::SubscribeOnButtonClick(std::function<void()> callback) {
    if (engine::Button* b = button.Get()) {
        b->onClick.Add(std::move(callback));
    }
}

} // namespace hearts::other_games

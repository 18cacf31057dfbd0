#pragma once
// One entry of the showcase strip: its picture, its name under it, and a button over both.

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <functional>
#include <string>

namespace hearts::other_games {

class OtherGameItemView : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::Text> name;
    engine::Ref<engine::RawImage> image;
    engine::Ref<engine::Button> button;

    void SetName(const std::string& text);
    // A null picture hides the picture element.
    void SetImage(engine::TexturePtr picture);
    void SubscribeOnButtonClick(std::function<void()> callback);
};

} // namespace hearts::other_games

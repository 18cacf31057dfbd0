#pragma once
// Packs named pictures into one sprite sheet and writes the sheet's atlas:
//   {"sprites": {"<name>": {"x": .., "y": .., "w": .., "h": ..}, ...}, <extra top-level keys>}
// Sprites keep the order in which they were added; rows are filled left to right, top to bottom,
// with a transparent gap between sprites so that filtering never bleeds a neighbour in.

#include "tools/art/Canvas.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace art {

class AtlasBuilder {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    AtlasBuilder(int maxWidth, int padding) : maxWidth_(maxWidth), padding_(padding) {}

    // `extra` is merged into the sprite's entry (for example nine-slice borders).
    void Add(std::string name, Canvas picture,
             nlohmann::ordered_json extra = nlohmann::ordered_json::object());

    // Places every sprite; the sheet is as narrow as the widest row and as tall as needed.
    void Pack();
    const Canvas& Sheet() const { return sheet_; }
    Rect RectOf(const std::string& name) const;

    nlohmann::ordered_json
    Json(const nlohmann::ordered_json& extraTopLevel = nlohmann::ordered_json::object()) const;
    bool Write(const std::string& pngPath, const std::string& jsonPath,
               const nlohmann::ordered_json& extraTopLevel = nlohmann::ordered_json::object()) const;

private:
    struct Entry {
        std::string name;
        Canvas picture;
        nlohmann::ordered_json extra;
        Rect rect;
    };

    int maxWidth_;
    int padding_;
    std::vector<Entry> entries_;
    Canvas sheet_;
};

} // namespace art

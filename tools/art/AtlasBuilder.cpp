/*
 * Collects pictures, lays them out in rows on one sheet and describes their places in JSON. Pack
 * must run after the last Add and before Write, RectOf or Json, because it alone fills in the
 * rectangles and draws the sheet.
 */
#include "tools/art/AtlasBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace art {

void AtlasBuilder::Add(std::string name, Canvas picture, nlohmann::ordered_json extra) {
    entries_.push_back({std::move(name), std::move(picture), std::move(extra), {}});
}

void AtlasBuilder::Pack() {
    int x = padding_, y = padding_, rowHeight = 0, width = 0;
    for (Entry& e : entries_) {
        const int w = e.picture.Width(), h = e.picture.Height();
        // With padding 2 and a maximum width of 100, a second picture of width 50 starts a new
        // row, as 54 + 50 + 2 exceeds 100. A row's first picture is placed however wide it is, so
        // the sheet can grow past the maximum.
        if (x > padding_ && x + w + padding_ > maxWidth_) {
            x = padding_;
            y += rowHeight + padding_;
            rowHeight = 0;
        }
        e.rect = {x, y, w, h};
        x += w + padding_;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
    }
    sheet_ = Canvas(width, y + rowHeight + padding_);
    for (const Entry& e : entries_) {
        sheet_.Draw(e.picture, e.rect.x, e.rect.y);
    }
}

AtlasBuilder::Rect AtlasBuilder::RectOf(const std::string& name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            return e.rect;
        }
    }
    // An unknown name gives a rectangle of zeros.
    return {};
}

nlohmann::ordered_json AtlasBuilder::Json(const nlohmann::ordered_json& extraTopLevel) const {
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const Entry& e : entries_) {
        nlohmann::ordered_json r = {{"x", e.rect.x}, {"y", e.rect.y}, {"w", e.rect.w}, {"h", e.rect.h}};
        // Extra keys are written last, so one called "x" would replace the coordinate.
        for (const auto& [key, value] : e.extra.items()) {
            r[key] = value;
        }
        sprites[e.name] = std::move(r);
    }
    nlohmann::ordered_json out = {{"sprites", std::move(sprites)}};
    for (const auto& [key, value] : extraTopLevel.items()) {
        out[key] = value;
    }
    return out;
}

bool AtlasBuilder::Write(const std::string& pngPath, const std::string& jsonPath,
                         const nlohmann::ordered_json& extraTopLevel) const {
    if (!sheet_.SavePng(pngPath)) {
        return false;
    }
    std::ofstream out(jsonPath, std::ios::binary | std::ios::trunc);
    out << Json(extraTopLevel).dump(1, '\t') << '\n';
    // Tested after writing, so a failed open and a failed write both end up here.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", jsonPath.c_str());
        return false;
    }
    return true;
}

} // namespace art

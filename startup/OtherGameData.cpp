/*
 * Turns the JSON list into entries, and an entry's Base64 text into a texture. Parse only copies
 * the picture's text, and decoding waits for the first call of Image(), so a broken picture costs
 * that entry its picture but does not fail the list. A document of the wrong shape, by contrast,
 * is rejected as a whole.
 */
#include "startup/OtherGameData.h"

#include "engine/Base64.h"
#include "engine/ImageDecoder.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <charconv>
#include <memory>

namespace hearts::other_games {

namespace {

// A text field: strings as they are, numbers and booleans as their JSON text, anything else empty.
std::string TextOf(const nlohmann::json& object, const char* key) {
    // Lets a field have either type: "Priority":1 and "Priority":"1" both reach ParsePriority as
    // the text 1.
    const nlohmann::json* v = engine::Json::findKey(object, key);
    if (!v || v->is_null()) {
        return {};
    }
    if (v->is_string()) {
        return v->get<std::string>();
    }
    if (v->is_number() || v->is_boolean()) {
        return v->dump();
    }
    return {};
}

} // namespace

int OtherGameData::ParsePriority(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus sign but no plus, so the plus is removed by hand. Without the inner
    // check "+-5" would then pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return kNoPriority;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12" gives 12, but "1.5" stops at the point and
    // "99999999999" does not fit an int, so both count as no priority.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return kNoPriority;
    }
    return value;
}

engine::TexturePtr OtherGameData::Image() {
    if (image.empty()) {
        return nullptr;
    }
    if (cachedImage) {
        return cachedImage;
    }
    auto fail = [this](const std::string& why) -> engine::TexturePtr {
        engine::Log::warning("Can`t Decode Image (" + name + ": " + why + ")");
        return nullptr;
    };
    // Tested before decoding, so that a huge text costs no memory for its bytes. The limit is 4 <<
    // 20, or 4194304 characters.
    if (image.size() > kMaxImageText) {
        return fail("its text is " + std::to_string(image.size()) + " bytes, more than " +
                    std::to_string(kMaxImageText));
    }
    const auto bytes = engine::Base64::Decode(image);
    if (!bytes) {
        return fail("not Base64");
    }
    std::string why;
    auto decoded =
        engine::ImageDecoder::Decode(bytes->data(), bytes->size(), kMaxImageSide, kMaxImageSide, &why);
    if (!decoded) {
        return fail(why);
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->width = decoded->width;
    texture->height = decoded->height;
    texture->name = "other game " + name;
    texture->pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(decoded->rgba));
    cachedImage = texture;
    return cachedImage;
}

std::optional<OtherGameDataCollection> OtherGameDataCollection::Parse(std::string_view json) {
    const std::optional<nlohmann::json> doc = engine::Json::parse(json);
    if (!doc || !doc->is_object()) {
        return std::nullopt;
    }
    OtherGameDataCollection collection;
    const nlohmann::json* items = engine::Json::findKey(*doc, "Items");
    // A missing or null list is an empty showcase and not an error: {} gives a collection without
    // items, while {"Items":5} gives nothing.
    if (!items || items->is_null()) {
        return collection;
    }
    if (!items->is_array()) {
        return std::nullopt;
    }
    for (const nlohmann::json& item : *items) {
        // A single item that is not an object discards the entries read before it too.
        if (!item.is_object()) {
            return std::nullopt;
        }
        OtherGameData entry;
        entry.name = TextOf(item, OtherGameData::DictionaryKeys::Name);
        entry.link = TextOf(item, OtherGameData::DictionaryKeys::Link);
        entry.image = TextOf(item, OtherGameData::DictionaryKeys::Image);
        entry.priority = OtherGameData::ParsePriority(TextOf(item, OtherGameData::DictionaryKeys::Priority));
        collection.items.push_back(std::move(entry));
    }
    return collection;
}

} // namespace hearts::other_games

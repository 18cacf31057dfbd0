#pragma once
// Remote settings read from a local file: a JSON object of key -> text value
// ({"card_confirmation":"1","animation_slow_coef":"2"}). A missing or unreadable file, a key that is
// not there and an empty value all answer the caller's default. Numbers and booleans in the file are
// taken as their JSON text. The file is read once, when the object is made (and on Reload).

#include "core/GameServices.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hearts {

class FileRemoteSettings : public IRemoteSettings {
public:
    FileRemoteSettings() = default;
    explicit FileRemoteSettings(std::filesystem::path path);

    // Reads the file again; false when it is missing or not a JSON object (all reads then answer
    // their defaults).
    bool Reload();
    // Sets a value in memory (tests, developer tools).
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

    std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) override;

    const std::filesystem::path& Path() const { return path_; }
    std::size_t Count() const { return values_.size(); }
    // True when the last read found a JSON object.
    bool Loaded() const { return loaded_; }
    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }

    // A remote settings file is small; bigger ones are not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

private:
    std::filesystem::path path_;
    bool loaded_ = false;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace hearts

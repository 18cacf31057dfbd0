/*
 * Keeps typed values in an ordered map and mirrors them to a JSON file through three change
 * counters. Loading fills the map without counting a change, so a freshly read store is clean.
 * Each setter or delete that alters something bumps generation_, and Save() compares that number
 * with savedGeneration_ and failedGeneration_ to decide whether to write, skip or refuse. A
 * file-level pointer, gActive, names the store that active() hands out, and the scoped class swaps
 * it and puts it back.
 */
#include "engine/PreferenceStore.h"

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Not owned: null means that active() falls back to the in-memory store. The destructor clears it
// if it still points at the dying store.
PreferenceStore* gActive = nullptr;

// Built on the first call, and without a file, so its Save() never touches the disk.
PreferenceStore& fallbackStore() {
    static PreferenceStore store;
    return store;
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

PreferenceStore::~PreferenceStore() {
    // Retry even a write that failed before: this is the last chance.
    failedGeneration_ = ~0ul;
    // The result is dropped, since a destructor has nobody to report to. A store with no changes
    // returns here without writing.
    Save();
    if (gActive == this) {
        gActive = nullptr;
    }
}

// Runs once, from the file constructor. On every early return the map stays empty and the
// generations stay equal, so an unusable file alone causes no write until something changes.
void PreferenceStore::load() {
    std::error_code ec;
    std::optional<std::string> text = readFile(file_, ec, kMaxFileBytes);
    if (!text) {
        if (ec == std::errc::file_too_large) {
            // An oversized file is put aside like a damaged one. Other read errors leave the file
            // where it is, and a missing file is not worth a warning.
            keepDamagedFile("it is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        } else if (ec != std::errc::no_such_file_or_directory) {
            Log::warning("Preferences " + file_.string() + " cannot be read (" + ec.message() +
                         "); starting with empty preferences");
        }
        return;
    }
    std::optional<nlohmann::json> doc = Json::parse(*text);
    // Valid JSON is not enough: [1,2] parses but has no keys, so it is treated as damaged too.
    if (!doc || !doc->is_object()) {
        keepDamagedFile("they are damaged");
        return;
    }

    int skipped = 0;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const nlohmann::json& v = it.value();
        int i = 0;
        float f = 0;
        // The parser's number kind decides the stored type: 1.0 comes back as a float and 1 as an
        // int. A number that Json::get refuses matches no later branch either and is counted as
        // skipped.
        if (v.is_number_float() && Json::get(v, f)) {
            values_.emplace(it.key(), f);
        } else if (v.is_number_integer() && Json::get(v, i)) {
            values_.emplace(it.key(), i);
        } else if (v.is_string()) {
            values_.emplace(it.key(), v.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::warning("Preferences " + file_.string() + ": " + std::to_string(skipped) +
                     " entries of an unknown type were skipped");
    }
}

void PreferenceStore::keepDamagedFile(const std::string& why) {
    // The statistics in there may still be worth something to the player: the file is kept aside
    // (only the latest one) instead of being overwritten by the next write.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    // rename() replaces an earlier .damaged file in one step. If it fails, the file stays under
    // its own name and the next successful write replaces it.
    if (::rename(file_.c_str(), aside.c_str()) == 0) {
        Log::warning("Preferences " + file_.string() + " cannot be used (" + why + "); kept as " +
                     aside.string() + ", starting with empty preferences");
    } else {
        Log::warning("Preferences " + file_.string() + " cannot be used (" + why +
                     "), and cannot be kept aside (" + std::strerror(errno) +
                     "); starting with empty preferences");
    }
}

// Null both for a missing key and for a value of another type, which is how the getters come to
// return the default. With 3 stored by SetInt, GetFloat finds no float and gives its default;
// nothing is converted. The pointer refers into the map, so it must be used before the entry
// changes.
template <class T>
const T* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = find<int>(key);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = find<float>(key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// Storing an int over a float or a string replaces the type as well and counts as a change, even
// if the numbers are equal.
void PreferenceStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (const int* old = std::get_if<int>(&it->second); old && *old == value) {
        return; // unchanged: no write needed
    } else {
        it->second = value;
    }
    changed();
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::warning("Preference " + std::string(key) + " not stored: the value is not a finite number");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The key is copied into a string only when it is new; std::less<> lets find() compare a
        // string_view directly.
        values_.emplace(std::string(key), value);
    } else if (const float* old = std::get_if<float>(&it->second);
               old && std::signbit(*old) == std::signbit(value) && *old == value) {
        return;
    } else {
        it->second = value;
    }
    changed();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) {
        return;
    } else {
        it->second = std::string(value);
    }
    changed();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing, so it must not cause a write.
    if (it != values_.end()) {
        values_.erase(it);
        changed();
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Even an already empty store writes once, so that a damaged file is replaced.
    changed();
}

bool PreferenceStore::Save() {
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (file_.empty()) {
        // With no file there is nothing to write, but the changes are marked as saved so that
        // HasUnsavedChanges() turns false.
        savedGeneration_ = generation_;
        return true;
    }
    if (failedGeneration_ == generation_) {
        return false; // this very content failed already; wait for a change before trying again
    }

    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            doc[key] = Json::fromFloat(*f);
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    if (!writeFileAtomically(file_, Json::dump(doc))) {
        // Example: after three changes generation_ is 3 and a failed write sets this to 3, so
        // later calls return false without touching the disk. The next change makes it 4, and
        // Save() tries again.
        failedGeneration_ = generation_;
        return false;
    }
    savedGeneration_ = generation_;
    return true;
}

PreferenceStore& PreferenceStore::active() {
    return gActive ? *gActive : fallbackStore();
}

// Takes no ownership: the caller keeps the store alive while it is active. The returned pointer
// may be null, and passing it back restores the fallback.
PreferenceStore* PreferenceStore::setActive(PreferenceStore* store) {
    PreferenceStore* previous = gActive;
    gActive = store;
    return previous;
}

// The members are initialised in the order they are declared, so owned_ exists before store_ takes
// its address and before it is made active.
ScopedPreferenceStore::ScopedPreferenceStore()
    : owned_(std::make_unique<PreferenceStore>()), store_(owned_.get()),
      previous_(PreferenceStore::setActive(store_)) {}

ScopedPreferenceStore::ScopedPreferenceStore(const std::filesystem::path& file)
    : owned_(std::make_unique<PreferenceStore>(file)), store_(owned_.get()),
      previous_(PreferenceStore::setActive(store_)) {}

// owned_ stays empty here, so the caller's store outlives the scope.
ScopedPreferenceStore::ScopedPreferenceStore(PreferenceStore& store)
    : store_(&store), previous_(PreferenceStore::setActive(store_)) {}

ScopedPreferenceStore::~ScopedPreferenceStore() {
    // Runs before owned_ is destroyed, so that store's destructor no longer finds itself active
    // and leaves the restored pointer alone. Nested scopes must end in reverse order.
    PreferenceStore::setActive(previous_);
}

} // namespace engine

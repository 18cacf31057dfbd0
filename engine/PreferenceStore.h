#pragma once
// The preference store: ints, floats and strings under string keys, kept in one JSON file
// ("prefs.json" in the data folder), e.g. {"South_name":"Ann","launch_count":3,"volume":0.5}.
//
// When it writes: Set*/Delete* change memory at once and mark the store dirty; Save() writes the whole
// file atomically (temporary file, fsync, rename), and only when something changed. The app calls
// Save() at the end of every frame, so all changes of a frame become one write, and again on pause and
// quit; the destructor saves as well. A kill at any moment therefore loses at most the changes of the
// frame in progress, and the file on disk is always some whole earlier version.
//
// Reading: the file is read once, when the store is made. A missing file is an empty store. A file
// that cannot be read reads as empty with one warning in the debug log and is replaced by the next
// write. One that is not a JSON object, or larger than kMaxFileBytes, is damaged: it is renamed to
// "<file>.damaged" (replacing an older one) with one warning, and the store starts empty. Members of
// other JSON types are skipped (one warning for all of them).
//
// Types are kept: a key holds an int, a float or a string, and asking for another type gives the
// default. Ints are written as JSON integers, floats always with a decimal point, so they read back
// as the type they were stored with. Non-finite floats are refused (with a warning) because JSON has
// no way to write them.
//
// A failed write is logged once and retried at the next Save() after a further change (or from the
// destructor), so a full disk does not fill the log at sixty lines a second.
//
// Game code reaches the store through active(); the app (and tests, with ScopedPreferenceStore)
// choose which store that is. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceStore {
public:
    // A real preference file is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Kept in memory only: nothing is read or written.
    PreferenceStore();
    // Backed by `file`, which is read now.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last write. True when the file (if any) now
    // holds every change.
    bool Save();
    bool HasUnsavedChanges() const { return generation_ != savedGeneration_; }

    // Empty for a store kept in memory only.
    const std::filesystem::path& FilePath() const { return file_; }
    std::size_t Count() const { return values_.size(); }

    // The store game code uses: the one last made active, else a process-wide in-memory store.
    static PreferenceStore& active();
    // Makes `store` (or, for null, the in-memory fallback) the active store; returns the one before.
    // A store that is destroyed while active stops being active.
    static PreferenceStore* setActive(PreferenceStore* store);

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void keepDamagedFile(const std::string& why);
    void changed() { ++generation_; }
    template <class T>
    const T* find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    unsigned long generation_ = 0;      // bumped by every change
    unsigned long savedGeneration_ = 0; // what the file holds
    unsigned long failedGeneration_ = ~0ul;
};

// Makes a store active for its lifetime and restores the previous active store afterwards.
// The default constructor makes a fresh in-memory store; the path constructor a file-backed one;
// the reference constructor activates a store owned elsewhere.
class ScopedPreferenceStore {
public:
    ScopedPreferenceStore();
    explicit ScopedPreferenceStore(const std::filesystem::path& file);
    explicit ScopedPreferenceStore(PreferenceStore& store);
    ~ScopedPreferenceStore();
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

    PreferenceStore& store() { return *store_; }
    PreferenceStore* operator->() { return store_; }

private:
    std::unique_ptr<PreferenceStore> owned_;
    PreferenceStore* store_ = nullptr;
    PreferenceStore* previous_ = nullptr;
};

} // namespace engine

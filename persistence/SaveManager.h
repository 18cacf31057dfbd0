#pragma once
// The save file "save.json" in the data folder: the records of every registered saveable, written
// together as {"data":{"<SaveId>":<record>,...}} (compact, members in registration order).
//
// When it writes: at the end of every trick (SaveSoon, on a thread of its own so the frame does not
// wait for the disk), when the app is paused (not on resume) and when the accepted service is
// destroyed (scene teardown, design switch, every clean quit); those two wait until the file is
// written. Writes go through writeFileAtomically, so a crash or a power cut in the middle of one
// leaves the previous file whole. At the pace of play every trick's save starts at once, so a kill
// loses at most the trick being played; saves that come faster than one per kWriteSpacing (an
// autoplayed game) are merged into one write of the latest. A write that fails (a full disk) keeps
// the old file, logs why, and raises saveFailedEvent the first time, at most kWatchInterval after
// that write.
//
// Reading: the file is read once, on the first request, and kept for the service's lifetime (a new
// service after a design switch reads it again). Nothing in the file is trusted: a file that is
// missing, too big, not JSON, nested too deeply or not shaped like the envelope counts as "nothing
// stored", with one line in the debug log saying why; the read is tried again on the next request and
// the next write replaces the file. Each saveable checks its own record.
//
// Lifetime of saveables: a saveable that is an engine component is held by a weak handle and watched
// by a small helper component on its object; when the saveable goes away (a scene reload, teardown)
// its last record is taken just before, so a write after that still stores it until a new saveable
// registers under the same SaveId. Records of the file that no saveable gave in this run are written
// back unchanged, so a run that never reached the game scene keeps the stored match.

#include "engine/BackgroundFileWriter.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "persistence/ILocalSingleton.h"
#include "persistence/Singleton.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hearts {

class ISaveable;

// One registered record: how to take its text, and the last one taken while its owner went away.
// Shared with the helper component that watches the owner.
struct SaveRecordSource {
    std::function<std::string()> save;
    std::optional<std::string> lastRecord;
};

class SaveManager : public Singleton<SaveManager>, public ILocalSingleton {
public:
    // A real save file is a few kilobytes; anything bigger is not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    // The deepest real record nests 9 levels (envelope, data, match, history, seat, hands, hand, cards,
    // card); deeper documents are refused before parsing.
    static constexpr int kMaxDepth = 16;
    // Saves during play are written at most this often; at the pace of play they are further apart.
    static constexpr std::chrono::milliseconds kWriteSpacing{200};
    // How often, in real seconds, the writes in flight are looked at for a failure.
    static constexpr double kWatchInterval = 0.1;

    // The data folder followed by "/save.json".
    static std::filesystem::path SaveFilePath();
    static bool IsExistSave();
    // Deletes the file (and forgets what the running service had read of it); with no file, logs
    // "There is no save file.".
    static void DeleteSaveData();

    // Adds `saveable` at the end of the list; one registered earlier under the same SaveId is removed
    // first. The saveable must outlive its registration unless it is an engine component (see above)
    // or calls Unregister.
    void Register(ISaveable& saveable);
    // Takes the saveable's record one last time (kept until another registers under its SaveId) and
    // removes it from the list.
    void Unregister(const ISaveable& saveable);
    // The same with plain callbacks (tests, and records that are not ISaveable).
    void Register(std::string saveId, std::function<nlohmann::ordered_json()> save,
                  const engine::Trackable* owner = nullptr);

    // The stored record of `saveable` (an object), or nothing: no file, an unreadable file, no entry,
    // a null entry, or an entry that is not an object (logged).
    std::optional<nlohmann::json> LoadSave(const ISaveable& saveable);
    std::optional<nlohmann::json> LoadSave(std::string_view saveId);

    // Writes the file now. False when it could not be written (the error is logged).
    bool Save();
    // Takes every record now and writes them on the writer's thread.
    void SaveSoon();

    // Raised (on the main thread) the first time a write of the save file fails in this run.
    static inline engine::Event<> saveFailedEvent;

    // SaveIds in registration order.
    std::vector<std::string> RegisteredIds() const;

    // The "data" object of an envelope text (members in file order), or nothing with `why` saying what
    // is wrong with it.
    static std::optional<nlohmann::ordered_json> ParseEnvelope(std::string_view text, std::string& why);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string id;
        std::string key;                          // `id` as a JSON string
        const void* identity = nullptr;           // the saveable, for Unregister
        std::shared_ptr<engine::LifeToken> token; // null: not an engine object, always live
        std::shared_ptr<SaveRecordSource> source;
        bool Live() const { return !token || token->alive; }
    };

    void Add(std::string id, std::function<std::string()> save, const void* identity,
             const engine::Trackable* owner);
    bool ReadFile();
    // The envelope of every record, as written to the file.
    std::string Compose();
    engine::BackgroundFileWriter& Writer();
    // Tells of failed writes once.
    void CheckFailures();
    // Watches the writes in flight and tells of a failure soon after it happens.
    engine::Task WatchWrites();
    void ReportReadProblem(engine::Log::Level level, const std::string& line);

    std::vector<Entry> saveables;
    std::optional<nlohmann::ordered_json> loadedSave; // the "data" object of the file
    std::unique_ptr<engine::BackgroundFileWriter> writer_;
    engine::TaskHandle watching_;
    bool failureTold_ = false;
    std::string lastReadProblem_; // the last line logged about reading the file
};

} // namespace hearts

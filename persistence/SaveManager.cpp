#include "persistence/SaveManager.h"

#include "core/ISaveable.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <system_error>

namespace hearts {

namespace {

// Lives on the object of a saveable component. When that component is disabled (and in particular
// in the frame it is destroyed, while its memory is still there) it takes the record once more, so
// the save manager can still store it after the component is gone.
class SaveableWatcher : public engine::Component {
public:
    SaveableWatcher(const engine::Component* target, std::shared_ptr<SaveRecordSource> source)
        : target_(target), source_(std::move(source)) {}

    void Watch(std::shared_ptr<SaveRecordSource> source) { source_ = std::move(source); }
    const engine::Component* Target() const { return target_; }

protected:
    void OnDisable() override {
        if (TargetStillAttached()) {
            source_->lastRecord = source_->save();
        }
    }

private:
    // A component removed on its own is released at the end of the frame it was destroyed in; while
    // it is still listed on the object its memory is valid.
    bool TargetStillAttached() const {
        for (const auto& c : GetObject().Components()) {
            if (c.get() == target_) {
                return true;
            }
        }
        return false;
    }

    const engine::Component* target_;
    std::shared_ptr<SaveRecordSource> source_;
};

// The member named `key`: an exact match first, else one that differs only in letter case.
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, std::string_view key) {
    if (auto it = object.find(key); it != object.end()) {
        return &*it;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (engine::Json::equalsIgnoreCase(it.key(), key)) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace

std::filesystem::path SaveManager::SaveFilePath() {
    return engine::DataFolder::path().string() + "/save.json";
}

bool SaveManager::IsExistSave() {
    std::error_code ec;
    return std::filesystem::is_regular_file(SaveFilePath(), ec);
}

void SaveManager::DeleteSaveData() {
    if (SaveManager* running = Existing()) {
        running->loadedSave.reset();
    }
    std::error_code ec;
    if (!std::filesystem::remove(SaveFilePath(), ec)) {
        engine::Log::info("There is no save file.");
    }
}

void SaveManager::OnAwake() {
    engine::Application::OnPause().Add(this, [this](bool paused) {
        if (paused) {
            Save();
        }
    });
}

void SaveManager::OnDestroy() {
    // A duplicate that removed itself never had saveables: writing would wipe the stored records.
    if (IsAcceptedInstance()) {
        Save();
    }
}

void SaveManager::Register(ISaveable& saveable) {
    ISaveable* target = &saveable;
    Add(
        saveable.SaveId(), [target] { return target->SaveText(); }, target,
        dynamic_cast<const engine::Trackable*>(target));
}

void SaveManager::Register(std::string saveId, std::function<nlohmann::ordered_json()> save,
                           const engine::Trackable* owner) {
    Add(
        std::move(saveId), [save = std::move(save)] { return engine::Json::dump(save()); }, owner, owner);
}

void SaveManager::Add(std::string id, std::function<std::string()> save, const void* identity,
                      const engine::Trackable* owner) {
    auto first = std::find_if(saveables.begin(), saveables.end(), [&](const Entry& e) { return e.id == id; });
    if (first != saveables.end()) {
        saveables.erase(first);
    }
    Entry entry;
    entry.key = engine::Json::dump(nlohmann::ordered_json(id));
    entry.id = std::move(id);
    entry.identity = identity;
    entry.token = owner ? owner->Token() : nullptr;
    entry.source = std::make_shared<SaveRecordSource>();
    entry.source->save = std::move(save);
    if (const auto* component = dynamic_cast<const engine::Component*>(owner)) {
        engine::Object& object = component->GetObject();
        SaveableWatcher* watcher = nullptr;
        for (SaveableWatcher* w : object.GetComponents<SaveableWatcher>()) {
            if (w->Target() == component) {
                watcher = w;
            }
        }
        if (watcher) {
            watcher->Watch(entry.source);
        } else {
            object.AddComponent<SaveableWatcher>(component, entry.source);
        }
    }
    saveables.push_back(std::move(entry));
}

void SaveManager::Unregister(const ISaveable& saveable) {
    auto it = std::find_if(saveables.begin(), saveables.end(),
                           [&](const Entry& e) { return e.identity == &saveable; });
    if (it == saveables.end()) {
        return;
    }
    // The saveable is calling, so it is still there (even in its own OnDestroy, when its handle
    // already reads as gone).
    it->source->lastRecord = it->source->save();
    // Kept as a record without an owner: it is written until someone registers under its id.
    it->identity = nullptr;
    it->token = std::make_shared<engine::LifeToken>(engine::LifeToken{false});
}

std::vector<std::string> SaveManager::RegisteredIds() const {
    std::vector<std::string> ids;
    for (const Entry& e : saveables) {
        ids.push_back(e.id);
    }
    return ids;
}

std::optional<nlohmann::ordered_json> SaveManager::ParseEnvelope(std::string_view text, std::string& why) {
    if (text.empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    if (engine::Json::nestingDepth(text, kMaxDepth) > kMaxDepth) {
        why = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    // The depth was checked above, so the parser cannot recurse deeper than kMaxDepth.
    nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        why = "it is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    const nlohmann::ordered_json* data = FindMember(document, "data");
    if (!data || !data->is_object()) {
        why = "it has no \"data\" object";
        return std::nullopt;
    }
    return *data;
}

bool SaveManager::ReadFile() {
    loadedSave.reset();
    const std::filesystem::path path = SaveFilePath();
    std::error_code error;
    std::optional<std::string> text = engine::readFile(path, error, kMaxFileBytes);
    if (!text) {
        if (error == std::errc::no_such_file_or_directory) {
            ReportReadProblem(engine::Log::Level::Info,
                              "No save file at " + path.string() + ": nothing stored.");
        } else if (error == std::errc::file_too_large) {
            ReportReadProblem(engine::Log::Level::Warning, "Save file " + path.string() +
                                                               " ignored: it is larger than " +
                                                               std::to_string(kMaxFileBytes) + " bytes.");
        } else {
            ReportReadProblem(engine::Log::Level::Warning, "Save file " + path.string() +
                                                               " ignored: it cannot be read (" +
                                                               error.message() + ").");
        }
        return false;
    }
    std::string why;
    loadedSave = ParseEnvelope(*text, why);
    if (!loadedSave) {
        ReportReadProblem(engine::Log::Level::Warning,
                          "Save file " + path.string() + " ignored: " + why + ".");
        return false;
    }
    lastReadProblem_.clear();
    return true;
}

void SaveManager::ReportReadProblem(engine::Log::Level level, const std::string& line) {
    // Every reader of a missing or broken file asks again; the log says it once.
    if (line == lastReadProblem_) {
        return;
    }
    lastReadProblem_ = line;
    if (level == engine::Log::Level::Info) {
        engine::Log::info(line);
    } else {
        engine::Log::warning(line);
    }
}

std::optional<nlohmann::json> SaveManager::LoadSave(const ISaveable& saveable) {
    return LoadSave(saveable.SaveId());
}

std::optional<nlohmann::json> SaveManager::LoadSave(std::string_view saveId) {
    if (!loadedSave && !ReadFile()) {
        return std::nullopt;
    }
    const nlohmann::ordered_json* member = FindMember(*loadedSave, saveId);
    if (!member || member->is_null()) {
        engine::Log::info("Save file has no \"" + std::string(saveId) + "\" record.");
        return std::nullopt;
    }
    if (!member->is_object()) {
        engine::Log::warning("Save file entry \"" + std::string(saveId) + "\" ignored: it is not an object.");
        return std::nullopt;
    }
    return nlohmann::json(*member);
}

bool SaveManager::Save() {
    const bool ok = Writer().WriteNow(Compose());
    CheckFailures();
    return ok;
}

void SaveManager::SaveSoon() {
    Writer().Write(Compose());
    if (!failureTold_ && !watching_.IsRunning()) {
        watching_ = StartTask(WatchWrites());
    }
}

engine::Task SaveManager::WatchWrites() {
    // The writer works on a thread of its own: looked at on real time, not in every frame, so the
    // frames in between stay quiet (and can be left out).
    while (writer_ && !writer_->Idle() && writer_->Failures() == 0) {
        co_await engine::WaitRealSeconds(kWatchInterval);
    }
    CheckFailures();
}

engine::BackgroundFileWriter& SaveManager::Writer() {
    const std::filesystem::path path = SaveFilePath();
    if (!writer_ || writer_->File() != path) {
        writer_.reset(); // finishes what it still had
        writer_ = std::make_unique<engine::BackgroundFileWriter>(path, kWriteSpacing);
    }
    return *writer_;
}

void SaveManager::CheckFailures() {
    if (writer_ && writer_->Failures() > 0 && !failureTold_) {
        failureTold_ = true;
        saveFailedEvent.Invoke();
    }
}

std::string SaveManager::Compose() {
    // Written as text member by member: the records are texts already.
    std::string out = "{\"data\":{";
    bool first = true;
    auto member = [&](const std::string& key, const std::string& record) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += key;
        out += ':';
        out += record;
    };
    std::vector<const std::string*> written;
    for (const Entry& entry : saveables) {
        if (entry.Live()) {
            member(entry.key, entry.source->save());
        } else if (entry.source->lastRecord) {
            member(entry.key, *entry.source->lastRecord);
        } else {
            continue;
        }
        written.push_back(&entry.id);
    }
    // Records that no saveable gave in this run are kept as they were read.
    if (!loadedSave && IsExistSave()) {
        ReadFile();
    }
    if (loadedSave) {
        for (auto it = loadedSave->begin(); it != loadedSave->end(); ++it) {
            if (!it->is_object()) {
                continue;
            }
            const bool given = std::any_of(written.begin(), written.end(), [&](const std::string* id) {
                return engine::Json::equalsIgnoreCase(*id, it.key());
            });
            if (!given) {
                member(engine::Json::dump(nlohmann::ordered_json(it.key())), engine::Json::dump(*it));
            }
        }
    }
    out += "}}";
    return out;
}

} // namespace hearts

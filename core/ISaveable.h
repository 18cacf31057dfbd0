#pragma once
// Something the save file keeps: a record under its own key ("gamestate_data", "app_settings").
// The save registry (GameServices::Saves()) collects SaveText() of every registered saveable when it
// writes the file, and hands each one its stored record back on request.

#include "engine/Json.h"

#include <nlohmann/json.hpp>
#include <string>

namespace hearts {

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The record's key in the file.
    virtual std::string SaveId() const = 0;
    // The record to store, keys in declared order.
    virtual nlohmann::ordered_json Save() = 0;
    // The same as the file holds it (compact JSON text); what the registry writes. A saveable that
    // can write its text without building the document first (it is taken at every trick) says so.
    virtual std::string SaveText() { return engine::Json::dump(Save()); }
    // Fetches the stored record from the registry and applies it; true when one was applied.
    virtual bool LoadSave() = 0;
};

} // namespace hearts

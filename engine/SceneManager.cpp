/*
 * Maps scene names to builders and holds at most one waiting switch. The deferred loads only
 * record a name, a later request replacing an earlier one, and EndOfFrame carries it out through
 * Switch.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <stdexcept>

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    Switch(name);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        throw std::invalid_argument("no scene named " + name);
    }
    pending_ = name;
    pendingLoad_.reset();
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        throw std::invalid_argument("no scene named " + name);
    }
    pending_ = name;
    pendingLoad_ = std::make_shared<SceneLoad>();
    return pendingLoad_;
}

void SceneManager::EndOfFrame() {
    if (pending_.empty()) {
        return;
    }
    if (pendingLoad_) {
        // Background loads report ready one frame before they may switch.
        if (pendingLoad_->progress < 0.9f) {
            // The first pass lifts progress from 0 to 0.9 and leaves, so a background load
            // switches on the second pass at the earliest.
            pendingLoad_->progress = 0.9f;
            return;
        }
        if (!pendingLoad_->allowSceneActivation) {
            return;
        }
    }
    // The waiting request is emptied before the switch, so a load requested by the builder itself
    // is kept for a later frame.
    std::string name = std::move(pending_);
    pending_.clear();
    auto load = std::move(pendingLoad_);
    Switch(name);
    if (load) {
        load->progress = 1;
        load->isDone = true;
    }
}

void SceneManager::Switch(const std::string& name) {
    // The lookup comes before anything is destroyed, so an unknown name throws with the current
    // scene intact.
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        throw std::invalid_argument("no scene named " + name);
    }
    world_.DestroySceneObjects();
    active_ = name;
    ++activeId_;
    Log::info("scene " + name + " loaded");
    World::BuildScope scope(world_);
    it->second(world_);
}

} // namespace engine

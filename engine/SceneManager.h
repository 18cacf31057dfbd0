#pragma once
// Named scene builders and scene switching.
//
// A builder creates the objects of a scene and sets their fields; components it adds are awoken and
// enabled only after the builder returns, so every field is set before Awake. Loading a scene destroys
// every object that is not kept across loads (see World::DontDestroyOnLoad), then builds the new one.
// LoadScene switches at the end of the current frame; LoadSceneAsync builds in a later frame and
// switches once activation is allowed.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

struct SceneLoad {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }

    // Switches at once; only call between frames (start-up, tests).
    void LoadSceneNow(const std::string& name);
    // Switches at the end of this frame.
    void LoadScene(const std::string& name);
    // Switches in a later frame, when the returned load allows activation.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return active_; }
    int ActiveSceneId() const { return activeId_; }

    // A switch waits for the end of a frame.
    bool SwitchPending() const { return !pending_.empty(); }

    // Called by the World at the end of every frame.
    void EndOfFrame();

private:
    void Switch(const std::string& name);

    World& world_;
    std::map<std::string, Builder> builders_;
    std::string active_;
    int activeId_ = 0;
    std::string pending_;
    std::shared_ptr<SceneLoad> pendingLoad_;
};

} // namespace engine

#pragma once
// Base of every behaviour attached to an Object.
//
// Lifecycle, driven by the World:
//   Awake      once, the first time the object is active in the hierarchy (after the scene builder
//              has set every field, when the component was added while a scene was being built)
//   OnEnable   each time the component becomes enabled and its object active in the hierarchy
//   Start      once, at the beginning of the first frame in which it is enabled and active
//   Update     every frame while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  once, when the end of the frame releases it (only if it was awoken)
// Frame tasks started by a component are stopped when it is destroyed or its object deactivated.
//
// A class that never needs Update/LateUpdate (pictures, labels, cards: most components of a scene)
// declares `static constexpr bool kNoFrameCalls = true;` and the world leaves it out of the frame loop.
// One that overrides only one of the two is left out of the other pass after its first frame: the
// empty Update and LateUpdate here note that they were reached.
// One in the frame loop that has nothing to do on most frames says when it next has (NextFrameWake),
// so quiet frames can be left out.

#include "engine/FrameWake.h"
#include "engine/Ref.h"
#include "engine/Task.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Object;
class Transform;
class World;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    // Frame tasks owned by this component.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    // Asked between frames, of a live component in the frame loop: the first frame at which its
    // Update or LateUpdate would change anything, if nothing else changes the world meanwhile. The
    // default is every frame; a component that only watches for a change, or for a time, answers
    // Idle (it runs again on the first frame that runs for any other reason) or its deadline.
    // Anything it reads that frames do not change (another thread, a file, the screen) makes it
    // every frame while it waits for that.
    virtual FrameWake NextFrameWake() const { return FrameWake::EveryFrame(); }

    // Convenience lookup on the owning object (defined in Object.h).
    template <class T>
    T* GetComponent() const;

    // A small number for its class, the same for every component of that class, given as it is
    // added to an object (kNoTypeIndex before); type look-ups are kept by it.
    static constexpr std::uint32_t kNoTypeIndex = ~std::uint32_t{0};
    std::uint32_t TypeIndex() const { return typeIndex_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class Object;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool frameCalls_ = true;
    bool inUpdatables_ = false; // listed for frame calls (while live; dropped lazily once not)
    bool noUpdate_ = false;     // its Update is the empty one above
    bool noLateUpdate_ = false; // its LateUpdate is the empty one above
    bool pendingDestroy_ = false;
    std::size_t worldIndex_ = 0; // its place in the world's list of components
    std::uint32_t typeIndex_ = kNoTypeIndex;
};

} // namespace engine

#pragma once
// The running game: every object and component, the clock, frame tasks, tweens and scenes.
//
// One frame is Update() followed, after drawing, by EndFrame():
//   Update:   clock advance -> Start of new components -> Update -> frame tasks -> tweens -> LateUpdate
//   EndFrame: end-of-frame tasks -> release of destroyed objects/components -> pending scene switch
// Objects are owned here (the tree only links them) and released only in EndFrame or at teardown,
// so raw pointers taken during a frame stay valid until that frame ends. Keep Refs across frames.

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/TaskScheduler.h"
#include "engine/Tween.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in (the most recently made one that still exists).
    static World* Current();

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // An object with a rectangle placement, for the user interface.
    Object* CreateUIObject(std::string name, Object* parent = nullptr);
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Keeps the object (its root) alive across scene loads.
    void DontDestroyOnLoad(Object* object);

    const std::vector<Object*>& Roots() const { return roots_; }
    // "Root/Child/Grandchild" from the roots, active or not.
    Object* FindObject(std::string_view path) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // While a build scope is open, new components wait to be awoken until it closes.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { world_.BeginBuild(); }
        ~BuildScope() { world_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    void Update(double realDelta);
    void EndFrame();
    void Frame(double realDelta) {
        Update(realDelta);
        EndFrame();
    }
    // Between frames: when the next frame has anything to do (see FrameWake.h).
    FrameWake NextWake() const;
    // Leaves out a quiet frame (one NextWake does not call due): the clock moves on exactly as that
    // frame would have moved it, and nothing else runs.
    void SkipQuietFrame(double realDelta) { clock_.Advance(realDelta); }
    // Runs whole frames of `step` seconds until `seconds` of game time have passed (tests).
    void Advance(double seconds, double step = 1.0 / 60.0);
    // Destroys everything now: tasks stopped, OnDisable and OnDestroy called, memory released.
    void Teardown();

    Clock& GetClock() { return clock_; }
    TaskScheduler& Tasks() { return tasks_; }
    TweenRunner& Tweens() { return tweens_; }
    SceneManager& Scenes() { return scenes_; }
    std::size_t ObjectCount() const { return owned_.size() - releasedObjects_; }
    // Changes whenever the tree's shape changes: an object with components or children moved to
    // another parent, a component added, destroyed or released. What is worked out from the shape
    // alone (which components sit above an object, which canvases are roots) can be kept while it
    // stays the same. (A new object, or an empty leaf moved, changes nothing above anything.)
    std::uint64_t StructureVersion() const { return structure_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneManager;

    void BeginBuild() { ++building_; }
    void EndBuild();
    void OnComponentAdded(Component* c);
    void Refresh(Component& c);
    void RefreshSubtree(Object& o);
    void UpdateActiveChain(Object& o);
    void NewAncestry(Object& o, std::uint64_t version);
    void MarkPending(Object& o);
    void MarkPending(Component& c);
    void ReleasePending();
    void ListFramePasses();
    void CompactReleased();
    void DestroySceneObjects();
    void LinkRoot(Object* o);
    void UnlinkRoot(Object* o);

    Clock clock_;
    TaskScheduler tasks_;
    TweenRunner tweens_;
    SceneManager scenes_;

    // Released entries are left empty (objects and components know their places) until they are
    // half of the list, so releasing a few costs nothing like a pass over everything.
    std::vector<std::unique_ptr<Object>> owned_; // creation order
    std::size_t releasedObjects_ = 0;
    std::vector<Object*> roots_;
    std::vector<Component*> components_; // creation order
    std::size_t releasedComponents_ = 0;
    std::vector<Component*> updatables_; // live ones with frame calls, in the order they went live
    bool updatablesStale_ = false;       // some listed component is no longer live
    // The listed ones whose Update / LateUpdate is not the empty one, in the same order; made again
    // from the list before a frame once it changed.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    // The listed ones in either pass: the only ones NextWake asks (the others have nothing to do in
    // any frame). Made with the passes.
    std::vector<Component*> wakers_;
    bool passesStale_ = false;
    std::vector<Component*> dying_;      // destroyed, waiting for the end of the frame
    std::vector<Object*> dyingObjects_;  // likewise
    std::vector<Component*> startQueue_; // enabled, not yet started
    std::vector<Ref<Component>> awaitingBuild_;
    // The children RefreshSubtree walks, level by level; nested walks stack above the outer ones.
    std::vector<Object*> refreshObjects_;
    bool pendingRelease_ = false;
    int building_ = 0;
    std::uint64_t structure_ = 0;
    std::uint64_t ancestries_ = 0; // the last Object::AncestryVersion given
    World* previous_ = nullptr;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (c && !c->pendingDestroy_ && IsA<T>(*c) &&
            (includeInactive || c->GetObject().ActiveInHierarchy())) {
            out.push_back(ComponentAs<T>(c));
        }
    }
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (c && !c->pendingDestroy_ && IsA<T>(*c) &&
            (includeInactive || c->GetObject().ActiveInHierarchy())) {
            return ComponentAs<T>(c);
        }
    }
    return nullptr;
}

} // namespace engine

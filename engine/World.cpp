/*
 * Runs the life of objects and components: creation, waking, frame calls, and destruction in two
 * stages. Refresh is the one place where a component wakes or goes live; adding, enabling,
 * activating, reparenting and closing a build scope all lead there. Destroy only marks and queues,
 * and ReleasePending later runs the last callbacks and frees the memory. Callbacks may change the
 * world at almost any point, so the loops work on moved-out queues, fixed counts or indices, and
 * flags are set before the callback they guard.
 */
#include "engine/World.h"

#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Head of a chain of worlds linked through previous_; a new world puts itself in front and its
// destructor steps back.
World* g_current = nullptr;
// Scene id that DestroySceneObjects passes over.
constexpr int kKeptScene = -1;
} // namespace

World::World() : tasks_(clock_), scenes_(*this) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Comes first, so OnDisable and OnDestroy still run with Current() and all members in place.
    Teardown();
    if (g_current == this) {
        g_current = previous_;
    }
}

World* World::Current() {
    return g_current;
}

std::uint32_t NextComponentTypeIndex() {
    static std::uint32_t next = 0;
    return next++;
}

Object* World::CreateObject(std::string name, Object* parent) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object* raw = obj.get();
    // The object starts in the active scene; SetParent below changes that if the parent is a kept
    // one.
    raw->sceneId_ = scenes_.ActiveSceneId();
    // The slot it is about to take in owned_, so ReleasePending can empty it without a search.
    raw->ownedIndex_ = owned_.size();
    owned_.push_back(std::move(obj));
    // Every object begins as a root, because SetParent takes it out of the root list when it has
    // no parent yet.
    LinkRoot(raw);
    if (parent) {
        raw->SetParent(parent, false);
    }
    return raw;
}

Object* World::CreateUIObject(std::string name, Object* parent) {
    // Made without a parent so that the rectangle placement exists before SetParent works with the
    // transform.
    Object* o = CreateObject(std::move(name), nullptr);
    o->GetTransform().MakeRect();
    if (parent) {
        o->SetParent(parent, false);
    }
    return o;
}

void World::LinkRoot(Object* o) {
    roots_.push_back(o);
}

void World::UnlinkRoot(Object* o) {
    std::erase(roots_, o);
}

// Null and an already destroyed object are ignored. The object stays in the tree and in memory
// until ReleasePending.
void World::Destroy(Object* object) {
    if (!object || object->pendingDestroy_) {
        return;
    }
    MarkPending(*object);
    pendingRelease_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) {
        return;
    }
    MarkPending(*component);
    pendingRelease_ = true;
}

// An object is queued once, but its components are queued on each visit. If a child with one
// component is destroyed and then its parent, dyingObjects_ holds two entries and dying_ holds
// that component twice; ReleasePending removes the repeat.
void World::MarkPending(Object& o) {
    if (!o.pendingDestroy_) {
        dyingObjects_.push_back(&o);
    }
    o.pendingDestroy_ = true;
    o.MarkDead();
    for (auto& c : o.components_) {
        MarkPending(*c);
    }
    for (Object* child : o.children_) {
        MarkPending(*child);
    }
}

void World::MarkPending(Component& c) {
    ++structure_;
    c.pendingDestroy_ = true;
    dying_.push_back(&c);
    c.MarkDead();
}

// Climbs to the root because DestroySceneObjects looks at the scene ids of roots alone. The whole
// tree is marked, so a child later detached into a root is kept as well.
void World::DontDestroyOnLoad(Object* object) {
    Object* root = object;
    while (root->parent_) {
        root = root->parent_;
    }
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->sceneId_ = kKeptScene;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
}

// For "HUD/Score", first is "HUD" and the search goes on below it with "Score". Roots may share a
// name: when one lacks the rest of the path, the next is tried.
Object* World::FindObject(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    for (Object* root : roots_) {
        if (root->pendingDestroy_ || root->name_ != first) {
            continue;
        }
        if (first.size() == path.size()) {
            return root;
        }
        if (Object* found = root->Find(path.substr(first.size() + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Scopes nest, and only closing the outermost wakes the waiting components. The queue is moved out
// first, since an Awake may open a scope of its own and queue more.
void World::EndBuild() {
    if (--building_ > 0) {
        return;
    }
    auto pending = std::move(awaitingBuild_);
    awaitingBuild_.clear();
    for (auto& ref : pending) {
        if (Component* c = ref.Get()) {
            Refresh(*c);
        }
    }
}

void World::OnComponentAdded(Component* c) {
    ++structure_;
    // Position in components_, used to empty the slot on release; CompactReleased renumbers it.
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    if (building_ > 0) {
        awaitingBuild_.emplace_back(c);
        return;
    }
    Refresh(*c);
}

// Brings one component in line with its object's active state and its own enabled flag. Awake runs
// at most once, when the object is first seen active, even if the component is disabled. Going
// live and ceasing to be live are each acted on only when the state really changes, so repeated
// calls do not repeat OnEnable or OnDisable.
void World::Refresh(Component& c) {
    // An open build scope holds back only components not yet awoken; the others still react to
    // changes.
    if (c.pendingDestroy_ || (building_ > 0 && !c.awoken_)) {
        return;
    }
    const bool active = c.object_->ActiveInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed its own component, which must then not go live.
        if (c.pendingDestroy_) {
            return;
        }
    }
    // enabled_ is read after Awake, so a component that disables itself there gets no OnEnable.
    const bool shouldLive = active && c.enabled_ && c.awoken_;
    if (shouldLive && !c.live_) {
        // Set before OnEnable, so a Refresh from inside that callback does not enable it again.
        c.live_ = true;
        // Turning a component on, off and on again before its Start leaves a single queue entry.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
        if (c.frameCalls_ && !c.inUpdatables_) {
            c.inUpdatables_ = true;
            updatables_.push_back(&c);
            passesStale_ = true;
        }
        c.OnEnable();
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        // Only noted here: Update may be walking the lists, so EndFrame takes the component off.
        updatablesStale_ = updatablesStale_ || c.inUpdatables_;
        c.OnDisable();
    }
    if (!active) {
        tasks_.StopAll(&c); // deactivating an object stops the tasks of its components
    }
}

void World::RefreshSubtree(Object& o) {
    // Components by index: callbacks may add components while we walk (they were refreshed as they
    // came, and are only taken off the list at the end of the frame). Children as they stood when the
    // components were done, on a stack shared with the nested walks (no copy each): callbacks may move
    // them away, and each is still visited once.
    struct Level {
        std::vector<Object*>& objects;
        std::size_t from = objects.size();
        // Cuts the shared stack back to where this walk began, also when a callback throws. If the
        // outer walk pushed three children, a nested one starts at 3 and leaves the size at 3.
        ~Level() { objects.resize(from); }
    } level{refreshObjects_};
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Refresh(*o.components_[i]);
    }
    refreshObjects_.insert(refreshObjects_.end(), o.children_.begin(), o.children_.end());
    const std::size_t objectsTo = refreshObjects_.size();
    for (std::size_t i = level.from; i < objectsTo; ++i) {
        // Read by index each time, as a nested walk may make the vector reallocate.
        Object* child = refreshObjects_[i];
        if (!child->pendingDestroy_) {
            RefreshSubtree(*child);
        }
    }
}

// Visits the whole subtree with no early stop, since each object below the moved one needs the new
// version. Parents go before children because a child reads its parent's activeChain_.
void World::NewAncestry(Object& o, std::uint64_t version) {
    o.activeChain_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeChain_);
    o.ancestryVersion_ = version;
    for (Object* child : o.children_) {
        NewAncestry(*child, version);
    }
}

// Like NewAncestry but for a change of activeSelf_ alone: the ancestry version stays, and a branch
// whose result is unchanged is left out.
void World::UpdateActiveChain(Object& o) {
    const bool chain = o.activeSelf_ && (!o.parent_ || o.parent_->activeChain_);
    if (chain == o.activeChain_) {
        return; // nothing below can change either
    }
    o.activeChain_ = chain;
    for (Object* child : o.children_) {
        UpdateActiveChain(*child);
    }
}

void World::Update(double realDelta) {
    clock_.Advance(realDelta);
    // Components enabled from now on start next frame; the ones queued so far start now, in order.
    std::vector<Component*> starting = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : starting) {
        // Cleared even if Start is not called now: a component that was disabled meanwhile leaves
        // the queue and is queued afresh when it next goes live.
        c->startQueued_ = false;
        if (c->live_ && !c->started_ && !c->pendingDestroy_) {
            c->started_ = true;
            c->Start();
        }
    }
    // Components listed from now on get their frame calls from next frame on.
    if (passesStale_) {
        // Made after the Start calls, so components enabled by them may be listed already; the
        // started_ test below holds back their frame calls until they have started.
        ListFramePasses();
    }
    const std::size_t count = updaters_.size();
    // The fixed count leaves out additions, and the second test covers a list that shrinks during
    // the walk, as when a callback runs Teardown.
    for (std::size_t i = 0; i < count && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_ && !c->pendingDestroy_) {
            c->Update();
            if (c->noUpdate_) {
                passesStale_ = true;
            }
        }
    }
    tasks_.Tick();
    tweens_.Tick(static_cast<float>(clock_.DeltaTime()));
    // Taken after tasks and tweens, so LateUpdate sees what they moved this frame.
    const std::size_t lateCount = lateUpdaters_.size();
    for (std::size_t i = 0; i < lateCount && i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_ && c->started_ && !c->pendingDestroy_) {
            c->LateUpdate();
            if (c->noLateUpdate_) {
                passesStale_ = true;
            }
        }
    }
}

// Splits updatables_ by the kind of call needed, keeping its order. With only noUpdate_ set, a
// component goes into lateUpdaters_ and wakers_; with both flags set it goes into none but stays
// in updatables_.
void World::ListFramePasses() {
    passesStale_ = false;
    updaters_.clear();
    lateUpdaters_.clear();
    wakers_.clear();
    for (Component* c : updatables_) {
        if (!c->noUpdate_) {
            updaters_.push_back(c);
        }
        if (!c->noLateUpdate_) {
            lateUpdaters_.push_back(c);
        }
        if (!c->noUpdate_ || !c->noLateUpdate_) {
            wakers_.push_back(c);
        }
    }
}

FrameWake World::NextWake() const {
    // Queued starts, releases, tweens and scene switches are all handled by running a frame, so
    // none may be skipped.
    if (!startQueue_.empty() || pendingRelease_ || !tweens_.Idle() || scenes_.SwitchPending()) {
        return FrameWake::EveryFrame();
    }
    FrameWake wake = tasks_.NextWake();
    // Until the passes are made again, some listed for frame calls may be in neither of them yet.
    const std::vector<Component*>& asked = passesStale_ ? updatables_ : wakers_;
    // Stops as soon as every frame is due, because no further answer could ask for more.
    for (std::size_t i = 0; i < asked.size() && !wake.everyFrame; ++i) {
        const Component* c = asked[i];
        // One whose Update and LateUpdate are both the empty ones has nothing to do in any frame.
        if (c->live_ && c->started_ && !c->pendingDestroy_ && !(c->noUpdate_ && c->noLateUpdate_)) {
            wake.Merge(c->NextFrameWake());
        }
    }
    return wake;
}

void World::EndFrame() {
    // Before the release, so that what these tasks destroy is freed in this same frame.
    tasks_.TickEndOfFrame();
    ReleasePending();
    if (updatablesStale_) {
        // Components that stopped being live leave the frame loop here, never in the middle of it.
        std::erase_if(updatables_, [](Component* c) {
            if (c->live_) {
                return false;
            }
            // Lets Refresh list it again later. One that went off and on within the frame is live
            // here and keeps its place.
            c->inUpdatables_ = false;
            return true;
        });
        updatablesStale_ = false;
        passesStale_ = true;
    }
    scenes_.EndOfFrame();
}

void World::Advance(double seconds, double step) {
    // The slack absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999 in doubles, which
    // would otherwise cost an eleventh frame for one second.
    const double end = clock_.Time() + seconds - 1e-9;
    // Game time does not move forward at such a rate, so the loop would not end; one frame is run
    // instead.
    if (clock_.Rate() <= 0) {
        Frame(step);
        return;
    }
    while (clock_.Time() < end) {
        Frame(step);
    }
}

void World::ReleasePending() {
    if (!pendingRelease_) {
        return;
    }
    pendingRelease_ = false;
    ++structure_;
    // First every callback, batch after batch (OnDisable/OnDestroy may destroy more), so nothing is
    // freed while some component still has its callbacks to come.
    std::vector<Component*> dying;
    while (!dying_.empty()) {
        std::vector<Component*> batch = std::move(dying_);
        dying_.clear();
        for (Component* c : batch) {
            // Tasks of the whole batch stop before its first callback, so none outlives its
            // component.
            tasks_.StopAll(c);
        }
        for (Component* c : batch) {
            if (c->live_) {
                // Clearing the flag first gives a component listed twice one OnDisable; awoken_
                // does the same for OnDestroy, which also leaves out components that never woke.
                c->live_ = false;
                c->OnDisable();
            }
        }
        for (Component* c : batch) {
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
        dying.insert(dying.end(), batch.begin(), batch.end());
    }

    // Then the lists. The world's list of all components: each dying one's place is emptied. (A
    // component under an object destroyed twice in a frame is listed twice.) The frame lists are short
    // and hold only components not yet freed, every destroyed one of them marked as such.
    std::sort(dying.begin(), dying.end());
    dying.erase(std::unique(dying.begin(), dying.end()), dying.end());
    for (Component* c : dying) {
        components_[c->worldIndex_] = nullptr;
    }
    releasedComponents_ += dying.size();
    auto dead = [](const Component* c) { return c->pendingDestroy_; };
    std::erase_if(updatables_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(wakers_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(awaitingBuild_, [](const Ref<Component>& r) { return !r; });

    // Unlink dying objects from living parents, then release the dying components of living objects
    // and the objects (with their components), oldest first.
    std::vector<Object*> objects = std::move(dyingObjects_);
    dyingObjects_.clear();
    for (Object* o : objects) {
        // Only the top of each dying subtree is unlinked. A child whose parent is dying too goes
        // down with it, so that parent's list is left alone.
        if (!o->parent_ || !o->parent_->pendingDestroy_) {
            if (o->parent_) {
                std::erase(o->parent_->children_, o);
                o->parent_ = nullptr;
            } else {
                UnlinkRoot(o);
            }
        }
    }
    for (Component* c : dying) {
        // Must come before the objects are freed, since it reads object_. Components of dying
        // objects are freed by their object.
        if (!c->object_->pendingDestroy_) {
            std::erase_if(c->object_->components_,
                          [c](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
        }
    }
    std::sort(objects.begin(), objects.end(),
              [](const Object* a, const Object* b) { return a->ownedIndex_ < b->ownedIndex_; });
    for (Object* o : objects) {
        owned_[o->ownedIndex_].reset();
    }
    releasedObjects_ += objects.size();
    CompactReleased();
    ++structure_; // once more: the callbacks above may have looked at what is now freed
}

void World::CompactReleased() {
    constexpr std::size_t kFew = 64;
    // With 100 of 150 slots empty the list is packed (200 > 150); with 70 of 200 it waits (140 is
    // not above 200), and up to 64 gaps are left in any case.
    if (releasedComponents_ > kFew && releasedComponents_ * 2 > components_.size()) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->worldIndex_ = i;
        }
        releasedComponents_ = 0;
    }
    if (releasedObjects_ > kFew && releasedObjects_ * 2 > owned_.size()) {
        std::erase(owned_, nullptr);
        for (std::size_t i = 0; i < owned_.size(); ++i) {
            owned_[i]->ownedIndex_ = i;
        }
        releasedObjects_ = 0;
    }
}

void World::DestroySceneObjects() {
    std::vector<Object*> roots = roots_;
    for (Object* r : roots) {
        if (r->sceneId_ != kKeptScene) {
            Destroy(r);
        }
    }
    tweens_.KillAll();
    ReleasePending();
}

// Takes kept roots too. Tweens are killed last, which also ends those started by the final
// callbacks.
void World::Teardown() {
    std::vector<Object*> roots = roots_;
    for (Object* r : roots) {
        Destroy(r);
    }
    tasks_.StopEverything();
    ReleasePending();
    tweens_.KillAll();
}

// --- Object --------------------------------------------------------------------------------------

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    // The flags of the whole subtree are settled before RefreshSubtree runs the first callback.
    world_.UpdateActiveChain(*this);
    world_.RefreshSubtree(*this);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Checked before anything changes, so a throw leaves the tree as it was. The walk starts at
    // the new parent itself, so making an object its own child is refused too.
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) {
            throw std::invalid_argument("an object cannot become a child of its own descendant");
        }
    }
    // Read before relinking, while the old parent still determines them.
    Vec3 worldPos = transform_.Position();
    Quat worldRot = transform_.Rotation();
    Vec3 worldScale = transform_.LossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        world_.UnlinkRoot(this);
    }
    parent_ = parent;
    transform_.Invalidate();
    if (!components_.empty() || !children_.empty()) {
        ++world_.structure_; // nothing is worked out from the place of an empty leaf
    }
    if (parent_) {
        parent_->children_.push_back(this);
        // Being kept passes on to an object moved under a kept one, and it remains kept if it
        // later becomes a root.
        if (parent_->sceneId_ == -1) {
            sceneId_ = -1;
        }
    } else {
        world_.LinkRoot(this);
    }
    world_.NewAncestry(*this, ++world_.ancestries_);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform_.LossyScale() : Vec3::One();
        // Local scale is world scale over the parent's, per axis: 6 under a parent of 2 gives 3.
        // An axis where the parent is 0 takes the world value undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Last, so callbacks see the final parent and placement.
    world_.RefreshSubtree(*this);
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index counts in the list without this object: in A B C, moving A to 1 gives B A C.
// Out-of-range values are clamped, which SetAsLastSibling relies on.
void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first living child of each name and does not go back to try a namesake. An empty path
// gives this object, and "A/" gives the same as "A".
Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        std::string_view part = path.substr(0, path.find('/'));
        const Object* next = nullptr;
        for (Object* c : cur->children_) {
            if (!c->pendingDestroy_ && c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        cur = next;
        path = part.size() < path.size() ? path.substr(part.size() + 1) : std::string_view{};
    }
    return const_cast<Object*>(cur);
}

// Depth first: a match below the first child wins over a later direct child. Dying children are
// passed over with all that is below them.
Object* Object::FindDeep(std::string_view name) const {
    for (Object* c : children_) {
        if (c->pendingDestroy_) {
            continue;
        }
        if (c->name_ == name) {
            return c;
        }
        if (Object* found = c->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the world is told, because Refresh reads it and may run Awake before this method
    // returns.
    raw->object_ = this;
    components_.push_back(std::move(c));
    world_.OnComponentAdded(raw);
}

// --- Component -----------------------------------------------------------------------------------

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    object_->GetWorld().Refresh(*this);
}

// The component is the task's owner, so deactivating its object or destroying it stops the task;
// disabling the component alone does not. A dying component gets an empty handle.
TaskHandle Component::StartTask(Task task) {
    if (pendingDestroy_) {
        return {};
    }
    return object_->GetWorld().Tasks().Start(std::move(task), this);
}

void Component::StopAllTasks() {
    object_->GetWorld().Tasks().StopAll(this);
}

} // namespace engine

#pragma once
// A node of the scene tree: a name, an active flag, a parent, ordered children (sibling order is
// drawing order), a Transform and components. Objects are owned by the World; the tree only links
// them. Destroy() is deferred to the end of the frame, but every Ref reads as absent at once.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class World;

class Object final : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active, and not destroyed.
    bool ActiveInHierarchy() const { return activeChain_ && !pendingDestroy_; }
    void SetActive(bool active);

    Object* Parent() const { return parent_; }
    // Changes whenever this object or one of its ancestors gets another parent (never to a number it
    // had before): what is worked out from the chain of ancestors can be kept while it stays.
    std::uint64_t AncestryVersion() const { return ancestryVersion_; }
    // Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* Child(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a path of names ("Panel/Buttons/Ok"), active or not.
    Object* Find(std::string_view path) const;
    // Finds a descendant at any depth by name.
    Object* FindDeep(std::string_view name) const;
    // Path from the root, "Canvas/Panel/Ok".
    std::string Path() const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    int SceneId() const { return sceneId_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void AttachComponent(std::unique_ptr<Component> c);

    World& world_;
    std::string name_;
    bool activeSelf_ = true;
    // Whether it and every ancestor are active themselves: kept by SetActive and SetParent for the
    // whole subtree, since frame loops, hit tests and look-ups ask it of most objects every frame.
    bool activeChain_ = true;
    std::uint64_t ancestryVersion_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    int sceneId_ = 0;
    bool pendingDestroy_ = false;
    std::size_t ownedIndex_ = 0; // its place in the world's list of objects
};

// The type index of components of class T (counted from 0 in the order classes are first added).
std::uint32_t NextComponentTypeIndex();
template <class T>
std::uint32_t ComponentTypeIndex() {
    static const std::uint32_t index = NextComponentTypeIndex();
    return index;
}

// Whether a component is a T, answered by one dynamic_cast per concrete class and then from a table
// by the component's type index (lookups of components run every frame).
template <class T>
bool IsA(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true; // every component is a Component (and what it derives from)
    }
    static std::vector<signed char> known; // by type index: 1 a T, 0 not, -1 not asked yet
    const std::uint32_t index = c.TypeIndex();
    if (index < known.size() && known[index] >= 0) {
        return known[index] != 0;
    }
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    if (index != Component::kNoTypeIndex) {
        if (index >= known.size()) {
            known.resize(index + 1, -1);
        }
        known[index] = is ? 1 : 0;
    }
    return is;
}

template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c); // an interface beside Component
    }
}

// dynamic_cast for component types, through the IsA table: null when `c` is not a T.
template <class T>
const T* ComponentCast(const Component* c) {
    return c && IsA<T>(*c) ? static_cast<const T*>(c) : nullptr;
}
template <class T>
T* ComponentCast(Component* c) {
    return c && IsA<T>(*c) ? static_cast<T*>(c) : nullptr;
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->typeIndex_ = ComponentTypeIndex<T>();
    if constexpr (requires { T::kNoFrameCalls; }) {
        raw->frameCalls_ = !T::kNoFrameCalls;
    }
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_) {
        if (!c->pendingDestroy_ && IsA<T>(*c)) {
            return ComponentAs<T>(c.get());
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (!c->pendingDestroy_ && IsA<T>(*c)) {
            out.push_back(ComponentAs<T>(c.get()));
        }
    }
    return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (pendingDestroy_ || (!includeInactive && !activeSelf_)) {
        return;
    }
    for (T* t : GetComponents<T>()) {
        out.push_back(t);
    }
    for (Object* child : children_) {
        child->CollectInChildren(out, includeInactive);
    }
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) {
        return out;
    }
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

} // namespace engine

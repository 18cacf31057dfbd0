#pragma once
// Single-instance services.
//
// A service is a component derived from Singleton<T>. Singleton<T>::Instance() finds the one T of the
// loaded scenes or creates it on an object of its own, removes duplicates, and hands out nothing once
// the app is quitting. The instance that is accepted keeps its object across scene loads
// (World::DontDestroyOnLoad); a second copy destroys its own object when it is awoken.
//
// Lifetime: the stored instance is a weak handle, so a destroyed service reads as absent and the next
// request looks for (or makes) a new one. The quit flags are process-wide; ResetStaticState() puts
// them back for a second run in one process (tests).
//
// Derived services put their own set-up in OnAwake(), which runs after the base set-up and only on
// the accepted instance. Main thread only: the per-type lock just guards against re-entry.

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/World.h"

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace hearts {

// The state shared by every service type.
class SingletonBase : public engine::Component {
public:
    // Scene-set: false for a service that should not be handed out once scene-local services are
    // being torn down (see LocalSingletonsRemover).
    bool _persistent = true;

    static bool Quitting() { return quitting_; }
    static bool QuittingLocal() { return quittingLocal_; }
    static void SetQuittingLocal(bool value) { quittingLocal_ = value; }
    static bool Persistent() { return persistent_; }
    static void SetPersistent(bool value) { persistent_ = value; }

    // Sets all three flags, as happens when the app quits.
    static void MarkQuitting();
    // Clears all three flags (start of a run, tests).
    static void ResetStaticState();

    // True on the instance that the creation set-up accepted (not on a duplicate that removed itself).
    bool IsAcceptedInstance() const { return accepted_; }

protected:
    // An overridable hook run at the end of the creation set-up of the accepted instance.
    virtual void OnAwake() {}

    // "[Singleton<hearts::SaveManager>] " for the messages.
    static std::string Prefix(const std::string& typeName);
    static std::string DemangledName(const std::type_info& type);
    static void LogQuitting(const std::string& typeName);
    static void LogDuplicates(const std::string& typeName, std::size_t count);

    bool accepted_ = false;

private:
    static inline bool quitting_ = false;
    static inline bool quittingLocal_ = false;
    static inline bool persistent_ = false;
};

template <class T>
class Singleton : public SingletonBase {
public:
    // The instance of T, or null while the app quits (and, after scene-local services were torn
    // down, for a service that is not persistent and has no copy left in the scenes).
    static T* Instance();

    // The instance if one exists now; never creates one and never logs.
    static T* Existing() { return _instance.Get(); }

    // The full name of T ("hearts::SaveManager").
    static const std::string& TypeName() {
        static const std::string name = DemangledName(typeid(T));
        return name;
    }

protected:
    void Awake() override;

private:
    static std::vector<T*> FindAll();
    // Keeps the first and destroys the other components.
    static T* KeepFirst(std::vector<T*>& found);

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex Lock;
};

template <class T>
std::vector<T*> Singleton<T>::FindAll() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectsOfType<T>() : std::vector<T*>{};
}

template <class T>
T* Singleton<T>::KeepFirst(std::vector<T*>& found) {
    LogDuplicates(TypeName(), found.size());
    for (std::size_t i = 1; i < found.size(); ++i) {
        found[i]->GetWorld().Destroy(found[i]);
    }
    return found.front();
}

template <class T>
T* Singleton<T>::Instance() {
    if (Quitting()) {
        LogQuitting(TypeName());
        return nullptr;
    }
    if (QuittingLocal() && !Persistent()) {
        LogQuitting(TypeName());
        std::vector<T*> found = FindAll();
        if (found.empty()) {
            return nullptr;
        }
        T* first = found.size() > 1 ? KeepFirst(found) : found.front();
        _instance = first;
        return first;
    }

    std::lock_guard<std::recursive_mutex> guard(Lock);
    if (T* existing = _instance.Get()) {
        return existing;
    }
    std::vector<T*> found = FindAll();
    if (found.empty()) {
        engine::World* world = engine::World::Current();
        if (!world) {
            return nullptr;
        }
        engine::Log::info(Prefix(TypeName()) +
                          "An instance is needed in the scene and no existing instances were found, so a new "
                          "instance will be created.");
        engine::Object* object = world->CreateObject("(Singleton)" + TypeName());
        // Stored before the component is awoken: inside a scene build Awake comes later, and the set-up
        // then finds itself already accepted.
        T* created = object->AddComponent<T>();
        if (!_instance) {
            _instance = created;
        }
    } else if (found.size() == 1) {
        _instance = found.front();
    } else {
        _instance = KeepFirst(found);
    }
    return _instance.Get();
}

template <class T>
void Singleton<T>::Awake() {
    SetPersistent(_persistent);
    SetQuittingLocal(false);
    T* self = static_cast<T*>(this);
    if (T* other = _instance.Get(); other != nullptr && other != self) {
        GetWorld().Destroy(&GetObject());
        return;
    }
    _instance = self;
    accepted_ = true;
    GetWorld().DontDestroyOnLoad(&GetObject());
    engine::Application::OnQuit().Add(this, [] { MarkQuitting(); });
    OnAwake();
}

} // namespace hearts

/*
 * Checks the life of objects and components in a World: the order of their callbacks, what changes
 * at once and what waits for the end of the frame, and how handles, searches and scene loads see
 * the result. Probe components write each callback to a log that the fixture owns, and the tests
 * compare or count its entries. Destruction has two stages: the Destroy call makes handles read
 * absent, and the end of the frame runs the callbacks and releases the objects.
 */
#include "engine/Event.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Components are made by AddComponent with no arguments, so they reach the running test's log
// through this pointer. It must be set before any Probe gets a callback.
std::vector<std::string>* g_log = nullptr;

struct Probe : Component {
    std::string tag = "p";
    int field = 0;
    // Keeps what `field` held when Awake ran; -1 means Awake has not run yet.
    int fieldAtAwake = -1;
    std::function<void(Probe&)> onUpdate;
    void Awake() override {
        fieldAtAwake = field;
        g_log->push_back(tag + ".Awake");
    }
    void OnEnable() override { g_log->push_back(tag + ".OnEnable"); }
    void Start() override { g_log->push_back(tag + ".Start"); }
    void Update() override {
        g_log->push_back(tag + ".Update");
        // The hook runs after the log entry, so a probe that destroys itself here has still
        // recorded this Update.
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { g_log->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log->push_back(tag + ".OnDestroy"); }
};

struct Other : Component {};

struct LifecycleFixture : ::testing::Test {
    std::vector<std::string> log;
    World world;
    LifecycleFixture() { g_log = &log; }
    // The world is torn down while g_log is still set, because OnDestroy and OnDisable of the
    // remaining probes write through it. Clearing the pointer first would make them dereference
    // null.
    ~LifecycleFixture() override {
        world.Teardown();
        g_log = nullptr;
    }
};

} // namespace

TEST_F(LifecycleFixture, OrderOfCallbacksOverALife) {
    Object* o = world.CreateObject("a");
    Probe* p = o->AddComponent<Probe>();
    world.Frame(0.016);
    // Switching off and on takes effect at once and adds OnDisable and OnEnable, but no second
    // Start.
    p->SetEnabled(false);
    p->SetEnabled(true);
    world.Destroy(o);
    EXPECT_EQ(log.back(), "p.OnEnable"); // deferred: nothing happens until the end of the frame
    world.Frame(0.016);
    // There is one Update for two frames: the object was already marked for destruction when the
    // second began, so that frame only disables and destroys it.
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.OnDisable",
                                             "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleFixture, BuildScopeDelaysAwakeUntilFieldsAreSet) {
    Probe* p = nullptr;
    {
        // Without the scope Awake could run inside AddComponent, before `field` is set; closing it
        // lets Awake see 42.
        World::BuildScope scope(world);
        p = world.CreateObject("a")->AddComponent<Probe>();
        p->field = 42;
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(p->fieldAtAwake, 42);
}

TEST_F(LifecycleFixture, InactiveObjectIsAwokenOnFirstActivation) {
    Object* parent = world.CreateObject("parent");
    // The child is not switched off itself; its parent alone holds back Awake and everything after
    // it.
    parent->SetActive(false);
    Object* child = world.CreateObject("child", parent);
    child->AddComponent<Probe>();
    world.Frame(0.016);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    world.Frame(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleFixture, HandlesReadAbsentFromTheDestroyCallOn) {
    Object* o = world.CreateObject("a");
    Object* child = world.CreateObject("child", o);
    Probe* p = child->AddComponent<Probe>();
    Ref<Object> ro(o), rc(child);
    Ref<Probe> rp(p);
    // Only the parent is named, yet handles to the child and to the child's component must turn
    // absent too, before any frame has run.
    world.Destroy(o);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rp);
    // Going through a handle to something destroyed throws instead of reaching the old component.
    EXPECT_THROW(rp->field = 1, std::logic_error);
    world.Frame(0.016);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleFixture, DestroyDuringOwnUpdateAndDuringItsEvent) {
    Event<> ping;
    Object* a = world.CreateObject("a");
    Probe* pa = a->AddComponent<Probe>();
    pa->tag = "a";
    pa->onUpdate = [&](Probe& self) { world.Destroy(&self.GetObject()); };
    Object* b = world.CreateObject("b");
    Probe* pb = b->AddComponent<Probe>();
    pb->tag = "b";
    // Both listeners are bound to b's probe. The first destroys b, so the second must be skipped
    // within the same raise, although it was on the list when the raise began.
    ping.Add(pb, [&] { world.Destroy(b); });
    ping.Add(pb, [&] { log.push_back("second listener of b"); });
    // Handles are needed here because the raw pointers cannot be tested once the frame has
    // released the objects.
    Ref<Probe> ra(pa), rb(pb);
    ping.Invoke();
    EXPECT_FALSE(rb);
    world.Frame(0.016);
    EXPECT_FALSE(ra);
    ping.Invoke(); // b's listeners are gone with it
    EXPECT_EQ(std::count(log.begin(), log.end(), "second listener of b"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDestroy"), 1);
}

TEST_F(LifecycleFixture, DestroyFromOnDestroyAndDisableDuringUpdate) {
    // Each link destroys the next from its own OnDestroy, so one Destroy call on the first must
    // carry through to the last within a single end of frame.
    struct Chain : Component {
        Object* next = nullptr;
        void OnDestroy() override {
            g_log->push_back(GetObject().Name() + " destroyed");
            if (next) {
                GetWorld().Destroy(next); // released in the same end of frame, after its callbacks
            }
        }
    };
    Object* a = world.CreateObject("a");
    Object* b = world.CreateObject("b");
    Object* c = world.CreateObject("c");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->next = c;
    c->AddComponent<Chain>();
    // A component disabled by another one's Update leaves the frame loop at once.
    Probe* early = world.CreateObject("early")->AddComponent<Probe>();
    Probe* late = world.CreateObject("late")->AddComponent<Probe>();
    late->tag = "late";
    // `early` was created first and so updates first; `late` is switched off before its turn in
    // the same pass.
    early->onUpdate = [&](Probe&) { late->SetEnabled(false); };
    world.Frame(0.016);
    world.Destroy(a);
    world.Frame(0.016);
    // Only `early` and `late` remain, so b and c went in the same frame as a, not one frame later
    // each.
    EXPECT_EQ(world.ObjectCount(), 2u);
    for (const char* name : {"a destroyed", "b destroyed", "c destroyed"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), name), 1) << name;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.Update"), 0);
    // Being switched off must not be final: once enabled again, `late` gets exactly one Update
    // from the next frame.
    late->SetEnabled(true);
    early->onUpdate = nullptr;
    world.Frame(0.016);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.Update"), 1);
}

TEST_F(LifecycleFixture, FindComponentsAndTreeQueries) {
    Object* root = world.CreateObject("Root");
    Object* panel = world.CreateObject("Panel", root);
    Object* ok = world.CreateObject("Ok", panel);
    ok->AddComponent<Other>();
    Object* hidden = world.CreateObject("Hidden", root);
    hidden->AddComponent<Other>();
    hidden->SetActive(false);
    EXPECT_EQ(world.FindObject("Root/Panel/Ok"), ok);
    EXPECT_EQ(root->Find("Panel/Ok"), ok);
    EXPECT_EQ(root->FindDeep("Ok"), ok);
    EXPECT_EQ(ok->Path(), "Root/Panel/Ok");
    // The plain search passes over the component under the inactive Hidden and finds 1; with true
    // it counts that one too and finds 2.
    EXPECT_EQ(world.FindObjectsOfType<Other>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Other>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 2u);
    // Hidden moves from place 1 to place 0, which pushes Panel from 0 to 1.
    hidden->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), hidden);
    EXPECT_EQ(panel->SiblingIndex(), 1);
    // Ok sits below Root, so this move would close the tree into a loop; it is refused with an
    // exception.
    EXPECT_THROW(root->SetParent(ok), std::invalid_argument);
}

TEST_F(LifecycleFixture, SceneLoadKeepsOnlyKeptObjects) {
    Ref<Object> kept, local;
    // The builder runs at each load of the scene, so loading "One" again later points `kept` and
    // `local` at new objects.
    world.Scenes().Register("One", [&](World& w) {
        kept = w.CreateObject("service");
        w.DontDestroyOnLoad(kept.Get());
        // The child is not marked itself; it survives the scene change through its kept parent.
        w.CreateObject("child of service", kept.Get())->AddComponent<Probe>()->tag = "kept";
        local = w.CreateObject("table");
        local->AddComponent<Probe>()->tag = "local";
    });
    world.Scenes().Register("Two", [&](World& w) { w.CreateObject("two"); });
    world.Scenes().LoadSceneNow("One");
    world.Frame(0.016);
    world.Scenes().LoadScene("Two");
    // Update and EndFrame are called separately, in place of Frame, to look at the world between
    // the two, when the load has been asked for but not carried out.
    world.Update(0.016);
    EXPECT_TRUE(local); // switches only at the end of the frame
    world.EndFrame();
    EXPECT_FALSE(local);
    EXPECT_TRUE(kept);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Two");
    EXPECT_NE(world.FindObject("two"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "local.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "kept.OnDestroy"), 0);

    auto load = world.Scenes().LoadSceneAsync("One");
    // While activation is held back, progress stops at 0.9 and the load is not done, even after
    // two frames. The switch comes in the first frame after it is allowed.
    load->allowSceneActivation = false;
    world.Frame(0.016);
    world.Frame(0.016);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    world.Frame(0.016);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "One");
}

TEST_F(LifecycleFixture, ManyShortLivesLeaveFrameCallsAndQueriesRight) {
    // Components that override one frame call, the other, both or neither, met in that order; and a
    // stream of short-lived objects (a sound played per card) destroyed a frame later, with a parent
    // and its child destroyed in the same frame, until the world's lists have been compacted again.
    struct Early : Component {
        void Update() override { g_log->push_back(GetObject().Name() + ".Update"); }
    };
    struct Late : Component {
        void LateUpdate() override { g_log->push_back(GetObject().Name() + ".LateUpdate"); }
    };
    struct Both : Component {
        void Update() override { g_log->push_back(GetObject().Name() + ".Update"); }
        void LateUpdate() override { g_log->push_back(GetObject().Name() + ".LateUpdate"); }
    };
    world.CreateObject("early")->AddComponent<Early>();
    world.CreateObject("quiet")->AddComponent<Other>();
    world.CreateObject("late")->AddComponent<Late>();
    Object* both = world.CreateObject("both");
    both->AddComponent<Both>();
    // All Update calls come before the first LateUpdate, and within each pass the order is that of
    // creation. `quiet` overrides neither call and leaves no entry.
    const std::vector<std::string> everyFrame{"early.Update", "both.Update", "late.LateUpdate",
                                              "both.LateUpdate"};
    std::vector<Ref<Object>> lastFrame;
    for (int frame = 0; frame < 300; ++frame) {
        for (Ref<Object>& r : lastFrame) {
            // In every third frame the inner object is destroyed first and then once more through
            // its parent; the second call must do no harm.
            if (frame % 3 == 0) {
                world.Destroy(r->Child(0)); // and then again with its parent
            }
            world.Destroy(r.Get());
        }
        lastFrame.clear();
        for (int i = 0; i < 2; ++i) {
            Object* sound = world.CreateObject("sound", both);
            sound->AddComponent<Other>();
            world.CreateObject("inner", sound)->AddComponent<Other>();
            lastFrame.emplace_back(sound);
        }
        // Clearing here leaves just this frame's calls. The sounds carry only Other, which logs
        // nothing, so the list must match exactly however many objects come and go.
        log.clear();
        world.Frame(0.016);
        ASSERT_EQ(log, everyFrame) << "frame " << frame;
    }
    EXPECT_EQ(world.ObjectCount(), 8u); // the four above and the last frame's two sounds with their insides
    // One on `quiet`, two on the sounds and two on their inner objects; the longest-lived comes
    // first.
    EXPECT_EQ(world.FindObjectsOfType<Other>().size(), 5u);
    EXPECT_EQ(world.FindObjectsOfType<Other>().front(), world.FindObject("quiet")->GetComponent<Other>());
    EXPECT_EQ(both->ChildCount(), 2);
    // Both sounds have the same name, and the path leads to the first of them.
    EXPECT_EQ(world.FindObject("both/sound/inner"), lastFrame.front()->Child(0));
    // Takes its two sounds and their inner objects along: 8 objects less 5 leaves `early`, `quiet`
    // and `late`, with the single Other on `quiet`.
    world.Destroy(both);
    world.Frame(0.016);
    EXPECT_EQ(world.ObjectCount(), 3u);
    EXPECT_EQ(world.FindObjectsOfType<Other>().size(), 1u);
}

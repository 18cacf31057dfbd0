/*
 * Exercises component services that are reached through a static Instance() call: creation on
 * first request, reuse, removal of a second copy, refusal after quit and selective clearing. Each
 * test gets a fresh Env and a log capture, then places copies by hand or lets Instance() create
 * one. A BuildScope holds back awakening until it closes, and that is when duplicates are settled
 * unless a request inside the scope settles them earlier. The quit flags on SingletonBase are
 * static and shared by the service types, so one event changes what each of them returns.
 */
#include "PersistenceTestEnv.h"

#include "engine/Log.h"
#include "persistence/ILocalSingleton.h"
#include "persistence/LocalSingletonsRemover.h"
#include "persistence/Singleton.h"

#include <gtest/gtest.h>

namespace {

using persistence_test::Env;

// Lacks the ILocalSingleton base that LocalService has, so it stands for the services Clear() must
// leave alone.
struct KeptService : hearts::Singleton<KeptService> {
    int awakened = 0;
    void OnAwake() override { ++awakened; }
};

struct LocalService : hearts::Singleton<LocalService>, hearts::ILocalSingleton {};

struct SingletonTest : ::testing::Test {
    // Declared before log, so the capture starts once the environment stands and ends before it is
    // torn down.
    Env env;
    engine::LogCapture log;
};

TEST_F(SingletonTest, FirstRequestCreatesOneNamedObjectAndLaterRequestsReuseIt) {
    KeptService* first = KeptService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().Name(), "(Singleton)" + KeptService::TypeName());
    EXPECT_TRUE(
        log.contains("[Singleton<" + KeptService::TypeName() +
                     ">] An instance is needed in the scene and no existing instances were found, so a "
                     "new instance will be created."));
    // Emptied so that the check below proves a repeated request logs nothing at all.
    log.clear();

    EXPECT_EQ(KeptService::Instance(), first);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(env.world->FindObjectsOfType<KeptService>().size(), 1u);
    EXPECT_EQ(first->awakened, 1);
}

TEST_F(SingletonTest, ServiceSurvivesASceneLoad) {
    env.world->Scenes().Register("A", [](engine::World& w) { w.CreateObject("thing"); });
    env.world->Scenes().Register("B", [](engine::World& w) { w.CreateObject("other"); });
    env.world->Scenes().LoadSceneNow("A");
    // Requested while A is loaded, so still finding it after B shows that it does not belong to
    // the scene it was created in.
    KeptService* service = KeptService::Instance();
    env.world->Scenes().LoadSceneNow("B");
    // A's own object has to be gone, or the service's survival would prove nothing.
    EXPECT_EQ(env.world->FindObject("thing"), nullptr);
    EXPECT_EQ(KeptService::Instance(), service);
    EXPECT_EQ(env.world->FindObjectsOfType<KeptService>().size(), 1u);
}

TEST_F(SingletonTest, SecondCopyPlacedInASceneRemovesItself) {
    KeptService* first = nullptr;
    KeptService* second = nullptr;
    {
        engine::World::BuildScope scope(*env.world);
        first = env.world->CreateObject("one")->AddComponent<KeptService>();
        second = env.world->CreateObject("two")->AddComponent<KeptService>();
    }
    EXPECT_TRUE(first->IsAcceptedInstance());
    EXPECT_FALSE(second->IsAcceptedInstance());
    // The rejected copy never reaches OnAwake, so it cannot run start-up work a second time.
    EXPECT_EQ(second->awakened, 0);
    EXPECT_EQ(env.world->FindObject("two"), nullptr); // its whole object goes
    EXPECT_EQ(KeptService::Instance(), first);
}

TEST_F(SingletonTest, LookupThatFindsTwoKeepsTheFirstAndWarnsWithTheCount) {
    KeptService* first = nullptr;
    {
        // Inside a build nothing is awoken yet, so a request sees both copies.
        engine::World::BuildScope scope(*env.world);
        first = env.world->CreateObject("one")->AddComponent<KeptService>();
        env.world->CreateObject("two")->AddComponent<KeptService>();
        EXPECT_EQ(KeptService::Instance(), first);
    }
    const std::string name = KeptService::TypeName();
    EXPECT_TRUE(log.contains(
        "[Singleton<" + name + ">] There should never be more than one Singleton of type " + name +
        " in the scene, but 2 were found. The first instance found will be used, and all "
        "others will be destroyed."));
    // The count falls from 2 to 1 when the scope closes, with no frame run in between.
    EXPECT_EQ(env.world->FindObjectsOfType<KeptService>().size(), 1u);
}

TEST_F(SingletonTest, NothingIsHandedOutOnceTheAppQuits) {
    // An instance exists before the quit, so the null below shows that a live service is withheld
    // too, not merely that no new one is made.
    KeptService::Instance();
    engine::Application::NotifyQuit();
    EXPECT_TRUE(hearts::SingletonBase::Quitting());
    // Drops earlier lines, so the 2 warnings counted below are one for each refused request.
    log.clear();
    EXPECT_EQ(KeptService::Instance(), nullptr);
    EXPECT_EQ(LocalService::Instance(), nullptr);
    EXPECT_EQ(log.warnings(), 2);
    EXPECT_TRUE(log.contains("[Singleton<" + LocalService::TypeName() +
                             ">] Instance will not be returned because the application is quitting."));
}

TEST_F(SingletonTest, ClearRemovesOnlySceneLocalServices) {
    KeptService* kept = KeptService::Instance();
    LocalService* local = LocalService::Instance();
    local->_persistent = false;
    hearts::LocalSingletonsRemover::Instance()->Clear();
    // The local flag is up as soon as Clear returns, while the object is only looked for after a
    // frame.
    EXPECT_TRUE(hearts::SingletonBase::QuittingLocal());
    env.Frame();
    // Local quitting does not refuse every service, as quitting the application does.
    EXPECT_EQ(KeptService::Instance(), kept);
    EXPECT_TRUE(env.world->FindObjectsOfType<LocalService>().empty());
}

TEST_F(SingletonTest, AfterClearANonPersistentRequestFindsNothingInsteadOfCreating) {
    // Fetched before the local service is built, because the remover is reached through Instance()
    // as well and must not be the service started last.
    hearts::LocalSingletonsRemover* remover = hearts::LocalSingletonsRemover::Instance();
    {
        // The scene-local service is the one started last, and it is not persistent.
        engine::World::BuildScope scope(*env.world);
        env.world->CreateObject("local")->AddComponent<LocalService>()->_persistent = false;
    }
    // This flag is static: it reflects the service started last, here the local one.
    EXPECT_FALSE(hearts::SingletonBase::Persistent());
    remover->Clear();
    env.Frame();
    log.clear();
    EXPECT_EQ(LocalService::Instance(), nullptr);
    // The text is the same as for a real quit, although the application is still running.
    EXPECT_TRUE(log.contains("Instance will not be returned because the application is quitting."));
    EXPECT_TRUE(env.world->FindObjectsOfType<LocalService>().empty());

    // The new scene's copy is awoken: requests work again.
    auto* fresh = env.world->CreateObject("fresh")->AddComponent<LocalService>();
    // Adding the component outside a build scope awakens it at once, which lowers the flag that
    // Clear raised without waiting for a frame.
    EXPECT_FALSE(hearts::SingletonBase::QuittingLocal());
    EXPECT_EQ(LocalService::Instance(), fresh);
}

} // namespace

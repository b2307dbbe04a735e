/*
 * Requests scenes by name, advances a World frame by frame with Step, and watches the load
 * operation, the active scene and the objects that outlive the change. The random tests compare
 * each generator with a twin built from the same seed, since the drawn values themselves are not
 * part of the contract. The static Random functions keep their fixed seed between calls, so the
 * test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "test_behaviours.h"

namespace engine {
namespace {

TEST(SceneLoader, AsyncLoadReplacesTheSceneOnALaterFrameAndKeepsSurvivors) {
    std::vector<std::string> journal;
    World world;
    world.sceneLoader().Register("One", 0, [&](Scene& scene) {
        scene.CreateObject("FromOne").AddComponent<testing::JournalBehaviour>(journal, "one");
    });
    world.sceneLoader().Register("Two", 1, [&](Scene& scene) { scene.CreateObject("FromTwo"); });
    ASSERT_TRUE(world.LoadScene("One"));
    EXPECT_EQ(journal, (std::vector<std::string>{"one:create", "one:enable"}));
    SceneObject& keeper = world.CreateObject("Keeper");
    world.KeepAcrossSceneLoads(&keeper);
    Ref<SceneObject> old(world.Find("FromOne"));

    // The request alone changes nothing: scene One stays active until the next Step carries out
    // the load.
    auto operation = world.sceneLoader().LoadAsync("Two");
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(world.activeSceneName(), "One");
    world.Step(0.1f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(world.activeSceneName(), "Two");
    EXPECT_EQ(world.activeSceneBuildIndex(), 1);
    EXPECT_FALSE(old);
    EXPECT_NE(world.Find("FromTwo"), nullptr);
    // The same address shows that the kept object itself survived, not a copy with its name.
    EXPECT_EQ(world.Find("Keeper"), &keeper);
}

TEST(SceneLoader, ALoadRequestedInsideAFrameCompletesInTheNextOne) {
    World world;
    world.sceneLoader().Register("A", 0, [](Scene&) {});
    world.sceneLoader().Register("B", 1, [](Scene&) {});
    world.LoadScene("A");
    std::shared_ptr<const SceneLoadOperation> operation;
    class Loader : public Behaviour {
      public:
        std::function<void()> act;
        void OnUpdate() override {
            if (act) act();
            // Cleared after one run, or the second frame would request another load and overwrite
            // the operation under test.
            act = nullptr;
        }
    };
    SceneObject& keeper = world.CreateObject("Keeper");
    world.KeepAcrossSceneLoads(&keeper);
    // Asked for from inside OnUpdate, so the first Step must end with the load still pending.
    keeper.AddComponent<Loader>().act = [&] { operation = world.sceneLoader().LoadAsync("B"); };
    world.Step(0.1f);
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->isDone());
    world.Step(0.1f);
    EXPECT_TRUE(operation->isDone());
}

TEST(SceneLoader, UnknownSceneIsAnErrorLine) {
    LogCapture capture;
    World world;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_EQ(capture.texts(LogLevel::Error),
              (std::vector<std::string>{"Scene 'Nowhere' is not in the scene list"}));
}

TEST(Random, SameSeedSameDrawsAndRangesHoldTheirEnds) {
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Range(0, 10), b.Range(0, 10));
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    RandomGenerator g(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end, so only 3, 4 and 5 may come up.
        int v = g.Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        float f = g.Range(0.0f, 1.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        sawLow |= v == 3;
        sawHigh |= v == 5;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its low end.
    EXPECT_EQ(g.Range(5, 5), 5);
}

TEST(Random, AFixedSeedTakesThePlaceOfLaterSeeds) {
    Random::SetFixedSeed(99);
    Random::Seed(1234);  // what the flow does with the clock
    RandomGenerator expected(99);
    EXPECT_EQ(Random::Range(0, 1000000), expected.Range(0, 1000000));
    Random::SetFixedSeed(std::nullopt);
    Random::Seed(5);
    RandomGenerator five(5);
    EXPECT_EQ(Random::Range(0, 1000000), five.Range(0, 1000000));
}

}  // namespace
}  // namespace engine

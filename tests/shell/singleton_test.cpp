/*
 * Checks the Instance() accessor that five services share, running the same typed tests for each
 * of them. The first call either adopts an instance found in the scene or creates an object that
 * outlives scene loads, and later calls return the same pointer. Once the instance in use has been
 * destroyed, the accessor returns null until the services are reset, which the fixture does around
 * every test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "shell/service_reset.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Every service gets the same accessor; each class keeps its own state.
template <class T>
class SingletonTest : public ::testing::Test {
  protected:
    SingletonTest() {
        // The scene is empty, so whatever is found after loading it was carried over from before.
        world.sceneLoader().Register("Next", 1, [](engine::Scene&) {});
        world.CreateScene("Test", 0);
    }

    static std::string Name() { return T::kTypeName; }
    static std::string CreatedLine() {
        return "[Singleton] An instance of " + Name() +
               " is needed in the scene, so '(singleton) " + Name() +
               "' was created and will be kept across scene loads.";
    }
    static std::string DestroyedLine() {
        return "[Singleton] Instance '" + Name() +
               "' already destroyed on application quit. Won't create again - returning null.";
    }
    T& Place(const std::string& objectName) {
        return world.CreateObject(objectName).template AddComponent<T>();
    }

    // Reverse destruction removes the world first and resets the services last, so a quitting flag
    // set while the world goes down does not reach the next test.
    testing::ServiceReset reset;
    LogCapture capture;
    engine::World world;
};

using Services = ::testing::Types<ScreensManager, EventManagerScript, MyGameManager, AudioManager,
                                  AnalyticsUtils>;
// Every TYPED_TEST below runs once for each listed type, with TypeParam as the service.
TYPED_TEST_SUITE(SingletonTest, Services);

TYPED_TEST(SingletonTest, FirstUseCreatesAKeptObjectOnceAndQuietlyReturnsItAfter) {
    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject().name(), "(singleton) " + this->Name());
    EXPECT_EQ(this->capture.texts(), std::vector<std::string>{this->CreatedLine()});

    this->capture.Clear();
    EXPECT_EQ(TypeParam::Instance(), first);
    EXPECT_TRUE(this->capture.lines().empty());

    ASSERT_TRUE(this->world.LoadScene("Next"));
    EXPECT_EQ(TypeParam::Instance(), first);
    // The template keyword is required because the type of this->world depends on the type
    // parameter.
    EXPECT_EQ(this->world.template FindAll<TypeParam>().size(), 1u);
}

TYPED_TEST(SingletonTest, AdoptsThePlacedInstanceWhichDiesWithItsScene) {
    TypeParam& placed = this->Place("Placed");
    EXPECT_EQ(TypeParam::Instance(), &placed);
    EXPECT_EQ(this->capture.texts(),
              std::vector<std::string>{"[Singleton] Using instance already created: Placed"});

    // A placed instance is not kept across loads, unlike a created one. Its end counts as
    // quitting, so the next call warns and returns null instead of creating a replacement.
    ASSERT_TRUE(this->world.LoadScene("Next"));
    this->capture.Clear();
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    EXPECT_EQ(this->capture.texts(LogLevel::Warning),
              std::vector<std::string>{this->DestroyedLine()});
}

TYPED_TEST(SingletonTest, TwoPlacedInstancesLogTheErrorAndTheFirstIsUsed) {
    TypeParam& first = this->Place("First");
    this->Place("Second");
    EXPECT_EQ(TypeParam::Instance(), &first);
    EXPECT_EQ(this->capture.texts(LogLevel::Error),
              std::vector<std::string>{
                  "[Singleton] Something went really wrong  - there should never be more than 1 "
                  "singleton! Reopening the scene might fix it."});
    // The "Using instance" line is left out when the error is logged. The extra instance is not
    // removed either.
    EXPECT_EQ(this->capture.texts(LogLevel::Info), std::vector<std::string>{});
    EXPECT_EQ(this->world.template FindAll<TypeParam>().size(), 2u);
}

TYPED_TEST(SingletonTest, AfterDestructionNeverAgainEvenWithANewInstanceInTheScene) {
    TypeParam* created = TypeParam::Instance();
    ASSERT_NE(created, nullptr);
    this->world.Destroy(&created->sceneObject());
    // A usable instance is now in the scene, yet it is not adopted: the quitting flag is checked
    // before any search.
    this->Place("Newcomer");
    this->capture.Clear();

    EXPECT_EQ(TypeParam::Instance(), nullptr);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    // The warning comes with every refused call, not just the first.
    EXPECT_EQ(this->capture.Count(this->DestroyedLine()), 2);
    EXPECT_EQ(this->capture.lines().size(), 2u);
}

TEST(Singleton, EachServiceHasItsOwnQuittingFlag) {
    testing::ServiceReset reset;
    engine::World world;
    world.CreateScene("Test", 0);
    AudioManager* audio = AudioManager::Instance();
    world.Destroy(&audio->sceneObject());
    EXPECT_EQ(AudioManager::Instance(), nullptr);

    // Capturing starts here so that the warning from the refused AudioManager call is not counted
    // against ScreensManager.
    LogCapture capture;
    ScreensManager* flow = ScreensManager::Instance();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->sceneObject().name(), "(singleton) ScreensManager");
    EXPECT_EQ(capture.texts(LogLevel::Warning), std::vector<std::string>{});
}

}  // namespace
}  // namespace game

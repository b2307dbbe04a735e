/*
 * Plays the park screen from a stored game and checks its clouds, credits, link, pause and return
 * to the menu. EnterPark must come first in each test, since it sets the start that
 * RunUntilParkTime counts from. Those times are game seconds, which stand still in a pause, so the
 * pause test runs real seconds while the park is held. Links opened on the way are recorded in a
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app_services/application.h"
#include "engine/ui/text_label.h"
#include "game_run.h"
#include "screens/park/cloud_script.h"
#include "shell/app_configuration_script.h"

namespace content::testing {
namespace {

// The park, reached as a returning player who stopped there.
class ParkRun : public GameRun {
  protected:
    ParkRun() {
        // The launcher is static and captures this fixture, so the destructor must replace it
        // before the object is gone.
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~ParkRun() override { engine::Application::SetUrlLauncher({}); }

    void EnterPark() {
        ASSERT_NO_FATAL_FAILURE(ContinueTo(13));
        parkStart = world.time().time;
    }
    // Runs until this many game seconds after the park started.
    void RunUntilParkTime(double seconds) {
        // The span is what remains to an absolute target, so frame overshoot does not add up: with
        // parkStart 10 and the clock at 10.5, a target of 20 runs 19.5 s. Targets must ascend
        // within a test.
        runner.RunGameSeconds(parkStart + seconds - world.time().time);
    }
    bool Paused() const { return world.time().timeScale == 0.0f; }

    std::vector<std::string> opened;
    double parkStart = 0;
};

TEST_F(ParkRun, PlaysThroughTheCreditsAndBackToTheMenuKeepingThePark) {
    EnterPark();
    ASSERT_TRUE(RunUntil("Starting screen: 0", 70));
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_NEAR(world.time().time - parkStart, 58, 1.5) << "the closing animation's length";
    EXPECT_EQ(manager().playerData().general.lastScreenPlayed, 13)
        << "the end of the game records no new checkpoint";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ParkRun, CloudsKnowTheirWidthFromTheStart) {
    EnterPark();
    std::vector<game::CloudScript*> clouds = world.FindAll<game::CloudScript>();
    // An empty list would let the loop below pass without checking a cloud.
    ASSERT_EQ(clouds.size(), 5u);
    for (game::CloudScript* cloud : clouds)
        EXPECT_GE(cloud->mSize, 240) << cloud->sceneObject().name();
}

TEST_F(ParkRun, TheLinkShowsOnlyAfterTheCreditsAndOpensTheConfiguredPage) {
    EnterPark();
    for (double t : {0.5, 20.0, 47.5}) {
        RunUntilParkTime(t);
        EXPECT_FALSE(world.input().LocateElement("LinkButton")) << "at " << t << " s";
    }
    RunUntilParkTime(49);
    ASSERT_TRUE(world.input().LocateElement("LinkButton"));
    runner.script().TapElement(runner.now() + 0.01, "LinkButton");
    runner.RunFrames(3);
    EXPECT_EQ(capture.Count("Clicked on link"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{game::AppConfigurationScript::SOCIAL_PAGE_URL});
}

// Once the credits card shows it carries a line: the title comes with it,
// and between two pages it is blank only for the cross-fade.
TEST_F(ParkRun, TheCreditsCardShowsSoonWithALineOnItFromTheStart) {
    EnterPark();
    engine::SceneObject* credits =
        world.Find("ParkScreen")->FindChild("Canvas")->FindChild("DTCredits");
    ASSERT_NE(credits, nullptr);
    auto legible = [&] {
        for (engine::SceneObject* page : credits->children()) {
            auto* heading = page->FindChild("Heading");
            if (page->activeInHierarchy() && heading &&
                heading->GetComponent<engine::TextLabel>()->color().a >= 0.5f)
                return true;
        }
        return false;
    };
    double firstLine = -1, blankSince = -1, longestBlank = 0;
    for (double t = 0.25; t < 47.5; t += 0.1) {
        RunUntilParkTime(t);
        // Samples with the card hidden count neither as blank nor as legible.
        if (!credits->activeInHierarchy()) continue;
        if (legible()) {
            if (firstLine < 0) firstLine = t;
            blankSince = -1;
        } else if (firstLine >= 0) {
            if (blankSince < 0) blankSince = t;
            // The gap runs from the first blank sample to the current one: blank at 10.0, 10.1 and
            // 10.2 gives 0.2, and a legible sample at 10.3 ends it.
            longestBlank = std::max(longestBlank, t - blankSince);
        }
    }
    // Without a legible line firstLine stays -1, which would pass the upper limit below.
    ASSERT_GE(firstLine, 0) << "the credits say something";
    EXPECT_LE(firstLine, 4) << "the title comes with the card, seconds into the park";
    EXPECT_LE(longestBlank, 1.2) << "a page follows the last at once";
}

TEST_F(ParkRun, PausesUntilTheCreditsAndNotAfter) {
    EnterPark();
    RunUntilParkTime(5);
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    runner.RunSeconds(0.5);
    EXPECT_TRUE(Paused());
    double held = world.time().time;
    runner.RunSeconds(2);
    EXPECT_DOUBLE_EQ(world.time().time, held);
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    runner.RunSeconds(0.5);
    // The game clock must be running again, or RunUntilParkTime would have no game time to count.
    ASSERT_FALSE(Paused());

    RunUntilParkTime(12);
    runner.script().KeyTap(runner.now() + 0.01, engine::Key::Escape);
    runner.RunSeconds(0.5);
    EXPECT_FALSE(Paused()) << "the credits cannot be paused";
    EXPECT_FALSE(world.input().LocateElement("PauseButton"));
}

}  // namespace
}  // namespace content::testing

/*
 * Plays the first sponge pass, the first rinse and the start of the second sponge pass by scripted
 * touch, and checks the cues a new player sees on the way. SetUp continues a saved game to screen
 * 12 and keeps pointers into the scene. The touch helpers then work as a chain: ToolReady finds
 * where the tool rests, Take presses there, Rub queues moves and runs frames, LetGo drops the
 * unplayed moves and releases. Script times count from the runner's current time, so an entry has
 * no effect until frames are run past it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/draw_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game_run.h"
#include "screens/creature_shower/screen9_manager.h"

namespace content::testing {
namespace {

using engine::Vec2;

// Washing Nubo as a new player reads it: the hand that shows the drag, the
// rings on the parts still to do, the spot where the water lands, the round.
class NuboCuesRun : public GameRun {
  protected:
    void SetUp() override {
        // Without the wrapper a fatal failure inside ContinueTo would end that call alone, and the
        // lookups below would go on with a screen that never started.
        ASSERT_NO_FATAL_FAILURE(ContinueTo(12));
        screen = world.FindFirst<game::Screen9Manager>();
        ASSERT_NE(screen, nullptr);
        bathroom = world.Find("NuboShowerScreen")->FindChild("Bathroom");
        hand = bathroom->FindChild("DragHand");
        round = world.Find("NuboShowerScreen")->FindChild("Canvas")->FindChild("DTRound");
        ASSERT_TRUE(hand && round);
    }
    engine::SceneObject* Part(const std::string& name) {
        return bathroom->FindChild("Nubo")->FindChild(name);
    }
    bool Marked(const std::string& part) {
        return Part(part)->FindChild("PartMark")->activeInHierarchy();
    }
    // The fill is read as the x scale of PartFill. The test takes 1 as full, so a smaller value
    // means the part is not done.
    float Fill(const std::string& part) {
        return Part(part)->FindChild("PartMark")->FindChild("PartFill")->localScale().x;
    }
    std::vector<std::string> MarkedParts() {
        std::vector<std::string> marked;
        for (const char* name : kParts)
            if (Marked(name)) marked.emplace_back(name);
        return marked;
    }
    // A hidden label gives an empty string, which lets the test tell "no round shown" from a count
    // such as "1 of 3".
    std::string Round() {
        if (!round->activeInHierarchy()) return "";
        return round->FindChild("Count")->GetComponent<engine::TextLabel>()->text();
    }
    Vec2 OnDisplay(Vec2 at) { return engine::DrawView::For(world).WorldToDisplay(at); }
    // Waits for the tool of the pass to rest, ready to take.
    Vec2 ToolReady() {
        std::optional<Vec2> at;
        // The assignment sits inside the condition, so the loop ends on the first frame that
        // locates the tool, or after 600 frames. A miss is a non-fatal failure and the origin is
        // returned.
        for (int i = 0; i < 600 && !(at = world.input().LocateElement("UIShowerTool")); ++i)
            runner.RunFrame();
        EXPECT_TRUE(at.has_value());
        runner.RunSeconds(0.2);
        return at.value_or(Vec2{});
    }
    void Take(Vec2 tool) {
        runner.script().Press(runner.now() + 0.02, tool);
        runner.RunFrames(3);
    }
    // Rubs (or rinses) the given parts with the tool in hand, stroke by stroke.
    // Stops early once `passOver` is logged, when a player would let go.
    void Rub(const std::vector<std::string>& parts, bool shower, int rounds,
             const std::string& passOver = "") {
        double t = runner.now() + 0.02;
        const Vec2 spray =
            shower
                ? bathroom->FindChild("ShowerHead")->GetComponent<engine::Collider2D>()->offset() *
                      -1
                : Vec2{0, 0};
        for (int r = 0; r < rounds; ++r)
            for (const std::string& name : parts) {
                engine::Aabb area = Part(name)->GetComponent<engine::Collider2D>()->bounds();
                // Strokes reach 70% of the half extents: on a part 2 units wide they swing 0.7 to
                // each side, 0.3 short of the edge.
                Vec2 c = area.center(), half = area.extents() * 0.7f;
                // With the step times below, a part gets 6 x 0.3 = 1.8 s of spray, or 12 x 0.1 =
                // 1.2 s of sponge, the face 2.4 s.
                int strokes = shower ? 6 : (name == "Face" ? 24 : 12);
                for (int i = 0; i < strokes; ++i) {
                    float side = i % 2 ? 1.0f : -1.0f;
                    // The side flips on each stroke while the height steps through -1, 0 and 1, so
                    // six strokes visit six different points before the pattern repeats.
                    Vec2 p{c.x + side * half.x + spray.x, c.y + (i % 3 - 1) * half.y + spray.y};
                    runner.script().Move(t += shower ? 0.3 : 0.1, OnDisplay(p));
                }
            }
        // All moves are queued by now and this loop plays them, until 0.3 s after the last one.
        // Leaving early keeps the rest in the script, so LetGo has to follow before other input.
        while (runner.now() < t + 0.3 && (passOver.empty() || !capture.Contains(passOver)))
            runner.RunFrame();
    }
    void LetGo(Vec2 tool) {
        // Clearing comes before the release, or strokes still queued would play on after the
        // finger is up.
        runner.script().Clear();
        runner.script().Release(runner.now() + 0.01, tool);
        runner.RunFrames(2);
    }

    // MarkedParts reports in this order, and the expected lists in the test must follow it.
    static constexpr const char* kParts[] = {"Head", "Face", "LeftSide", "RightSide", "Bottom"};
    game::Screen9Manager* screen = nullptr;
    engine::SceneObject* bathroom = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* round = nullptr;
};

TEST_F(NuboCuesRun, TheHandShowsEachToolOnceAndTheRingsShowWhatIsLeft) {
    EXPECT_EQ(Round(), "") << "no round during the opening video";
    ASSERT_TRUE(RunUntil("From Video to Sponging", 30));
    Vec2 sponge = ToolReady();
    EXPECT_TRUE(hand->activeInHierarchy()) << "the sponge waits with a hand showing the drag";
    EXPECT_EQ(Round(), "1 of 3");
    EXPECT_TRUE(MarkedParts().empty()) << "the rings wait for the first grab";

    Take(sponge);
    Rub({"Head"}, false, 4);
    EXPECT_FALSE(hand->activeInHierarchy()) << "the drag is understood";
    EXPECT_EQ(MarkedParts(), (std::vector<std::string>{"Face", "LeftSide", "RightSide", "Bottom"}))
        << "foamed parts lose their ring, the rest keep it";
    // Taken before the face is touched, so the check below needs no fixed starting scale.
    const float untouched = Fill("Face");
    // A few strokes on the face, which wants the most foam: its ring starts to fill.
    const Vec2 face = Part("Face")->GetComponent<engine::Collider2D>()->bounds().center();
    // The four moves fall 0.12, 0.22, 0.32 and 0.42 s from now, all inside the 0.6 s run that
    // follows.
    double t = runner.now() + 0.02;
    for (int i = 0; i < 4; ++i)
        runner.script().Move(t += 0.1, OnDisplay(face + Vec2{i % 2 ? 0.3f : -0.3f, 0}));
    runner.RunGameSeconds(0.6);
    EXPECT_GT(Fill("Face"), untouched) << "the face's ring fills as it takes foam";
    EXPECT_LT(Fill("Face"), 1) << "but it is not done";
    EXPECT_TRUE(Marked("Face"));
    Rub({"Face", "LeftSide", "RightSide", "Bottom"}, false, 6, "From Sponging to Washing");
    ASSERT_TRUE(capture.Contains("From Sponging to Washing"));
    LetGo(sponge);
    runner.RunGameSeconds(2.5);  // the sponge goes, the shower head lands

    Vec2 head = ToolReady();
    EXPECT_TRUE(hand->activeInHierarchy()) << "the shower head is new: the hand shows it too";
    EXPECT_EQ(Round(), "1 of 3") << "rinsing is the same round";
    engine::SceneObject* spot = world.Find("SpraySpot");
    ASSERT_NE(spot, nullptr) << "the spray's landing spot is drawn with the head";
    Take(head);
    Rub({"Head"}, true, 3);
    EXPECT_FALSE(hand->activeInHierarchy());
    std::vector<std::string> left = MarkedParts();
    // Of the four other parts one may have lost its ring as well, hence at least three and not an
    // exact list.
    EXPECT_EQ(std::count(left.begin(), left.end(), "Head"), 0) << "the rinsed head is done";
    EXPECT_GE(left.size(), 3u) << "the parts still foamy are ringed";
    Rub({"Face", "LeftSide", "RightSide", "Bottom", "Head"}, true, 6, "From Washing to Sponging");
    ASSERT_TRUE(capture.Contains("From Washing to Sponging"));
    LetGo(head);
    runner.RunGameSeconds(2.5);

    // The returned place is not needed here; the wait itself brings the second sponge pass to the
    // point where a hand would show.
    ToolReady();
    EXPECT_EQ(Round(), "2 of 3");
    EXPECT_FALSE(hand->activeInHierarchy()) << "a tool already used gets no hand again";
    EXPECT_TRUE(capture.texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace content::testing

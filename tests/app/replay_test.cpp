#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/world.h"

namespace app {
namespace {

using Verb = ReplayCommand::Verb;

TEST(Replay, ParsesEveryCommandAndSkipsComments) {
    ReplayParse r = ParseReplay(
        "# a comment\n"
        "\n"
        "at 1 tap Play   # trailing comment\n"
        "at 1.5 tap 960 540\n"
        "at 2 press 10 20\n"
        "at 2.1 release 10 20\n"
        "at 2.2 move 11 21\n"
        "at 3 drag 0 0 100 50 0.5\n"
        "at 4 key Escape\n"
        "at 4.1 keydown Space\n"
        "at 4.2 keyup Space\n"
        "at 5 screenshot shot.png\n"
        "at 6 quit\n");
    ASSERT_EQ(r.error, "");
    std::vector<Verb> verbs;
    for (const auto& c : r.commands)
        verbs.push_back(c.verb);
    EXPECT_EQ(verbs, (std::vector<Verb>{Verb::TapName, Verb::TapPoint, Verb::Press, Verb::Release,
                                        Verb::Move, Verb::Drag, Verb::Key, Verb::KeyDown,
                                        Verb::KeyUp, Verb::Screenshot, Verb::Quit}));
    EXPECT_EQ(r.commands[0].text, "Play");
    EXPECT_EQ(r.commands[1].from, (engine::Vec2{960, 540}));
    EXPECT_DOUBLE_EQ(r.commands[5].over, 0.5);
    EXPECT_EQ(r.commands[6].key, engine::Key::Escape);
}

TEST(Replay, BrokenLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap Play", "line 1: expected 'at SECONDS COMMAND'"},
        {"at -1 quit", "line 1: expected 'at SECONDS COMMAND'"},
        {"\nat 1 jump", "line 2: unknown command 'jump'"},
        {"at 1 key Enter", "line 1: unknown key 'Enter' (Escape, Space, Left, Right, Up, Down)"},
        {"at 1 drag 1 2 3", "line 1: drag needs X1 Y1 X2 Y2 OVER"},
        {"at 1 press 5", "line 1: press needs X Y"},
        {"at 1 tap a b c", "line 1: tap needs a name or X Y"},
        {"at 1 quit now", "line 1: quit takes nothing more"},
        {"at 1", "line 1: a command is missing after the time"},
    };
    for (const Case& c : cases) {
        ReplayParse r = ParseReplay(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.commands.empty());
    }
}

class Tracer : public engine::Behaviour {
  public:
    std::ostringstream trace;
    void OnUpdate() override {
        const auto& input = world().input();
        for (const auto& p : input.pointerEvents())
            trace << world().time().frameCount << ':' << static_cast<int>(p.kind) << '@'
                  << p.position.x << ',' << p.position.y << ' ';
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
            auto key = static_cast<engine::Key>(k);
            if (input.GetKeyDown(key)) trace << world().time().frameCount << ":down" << k << ' ';
            if (input.GetKeyUp(key)) trace << world().time().frameCount << ":up" << k << ' ';
        }
    }
};

std::string RunAndRecord(const std::string& replay, const std::string& recordTo) {
    engine::World world;
    world.CreateScene("Test");
    auto& tracer = world.CreateObject("T").AddComponent<Tracer>();
    engine::HeadlessRunner runner(world);
    ReplayParse parsed = ParseReplay(replay);
    EXPECT_EQ(parsed.error, "");
    ScheduleReplay(parsed.commands, runner.script(), {}, {});
    ReplayRecorder recorder(recordTo, {});
    runner.backend().SetEndFrameHook(
        [&](engine::World& w) { recorder.Capture(w.time().unscaledTime, w.input()); });
    runner.RunSeconds(3.0);
    return tracer.trace.str();
}

TEST(Replay, ARecordedRunPlaysBackTheSame) {
    auto dir = std::filesystem::temp_directory_path() / "vevo-replay-test";
    std::filesystem::create_directories(dir);
    std::string first =
        RunAndRecord("at 0.5 tap 100 200\nat 1 drag 10 10 300 300 0.5\nat 2 key Space\n",
                     (dir / "first.txt").string());
    std::ifstream recorded(dir / "first.txt");
    std::string recording((std::istreambuf_iterator<char>(recorded)), {});
    std::string second = RunAndRecord(recording, (dir / "second.txt").string());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app

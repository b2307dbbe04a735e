/*
 * Checks that the camera's size and the canvas scaler's match follow the display's aspect ratio.
 * Each world gets its display size first, then its scene and objects, and a Step lets the fitting
 * components act before anything is read. Below 16:9 the expected camera size is 9.6 divided by
 * width over height. From 16:9 upwards the camera keeps its own size, and the match becomes 1 only
 * beyond 16:9.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "shell/display/match_canvas_resulotion_script.h"
#include "shell/display/set_resolution.h"

namespace game {
namespace {

struct Fitted {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    engine::CanvasScaler* scaler = nullptr;

    // Sets no orthographic size, so the 5.4 expected on wide displays is the one the camera
    // component starts with. The closing Step means a test can read fitted values straight away.
    explicit Fitted(engine::Vec2 display) {
        world.input().SetDisplaySize(display);
        world.CreateScene("Test");
        engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<SetResolution>();
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        scaler = &canvasObject->AddComponent<engine::CanvasScaler>();
        canvasObject->AddComponent<MatchCanvasResulotionScript>();
        world.Step(1.0 / 60);
    }
};

struct DisplayCase {
    const char* name;
    engine::Vec2 display;
    // For 2048x1536 the aspect is 1.3333, and 9.6 / 1.3333 gives 7.2. For 2340x1080 the same
    // division would give about 4.43, yet 5.4 is expected.
    float cameraSize;
    float match;
};

TEST(DisplayFitting, CameraAndCanvasFollowTheAspectRatio) {
    const DisplayCase cases[] = {
        {"16:9 exactly", {1920, 1080}, 5.4f, 0},
        {"16:9 window", {1280, 720}, 5.4f, 0},
        {"4:3", {2048, 1536}, 7.2f, 0},
        {"19.5:9", {2340, 1080}, 5.4f, 1},
        {"portrait", {1080, 1920}, 9.6f / (1080.0f / 1920.0f), 0},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fitted fitted(c.display);
        EXPECT_FLOAT_EQ(fitted.camera->orthographicSize(), c.cameraSize);
        EXPECT_EQ(fitted.scaler->matchWidthOrHeight(), c.match);
    }
}

// A turned phone or a resized window: both refit at the next frame, and a
// wide display gets back the camera the scene gave it.
TEST(DisplayFitting, CameraAndCanvasRefitOnEverySizeChange) {
    // One world goes through all the turns, so a size left over from a narrow display would show
    // up as a wrong 5.4 in the next wide case.
    Fitted fitted({1920, 1080});
    const DisplayCase turns[] = {
        {"to 4:3", {2048, 1536}, 7.2f, 0},
        {"to portrait", {1080, 1920}, 9.6f / (1080.0f / 1920.0f), 0},
        {"back to landscape", {1280, 720}, 5.4f, 0},
        {"to 19.5:9", {2340, 1080}, 5.4f, 1},
        {"to portrait again", {720, 1280}, 9.6f / (720.0f / 1280.0f), 0},
    };
    for (const DisplayCase& c : turns) {
        SCOPED_TRACE(c.name);
        fitted.world.input().SetDisplaySize(c.display);
        fitted.world.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(fitted.camera->orthographicSize(), c.cameraSize);
        EXPECT_EQ(fitted.scaler->matchWidthOrHeight(), c.match);
    }
}

TEST(DisplayFitting, AWideDisplayKeepsTheCameraSizeTheSceneChose) {
    engine::World world;
    world.input().SetDisplaySize({1080, 1920});
    world.CreateScene("Test");
    engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Differs from 5.4, so a fixed size put back on the wide display would fail. The portrait fit
    // comes first, so 6.5 has to be remembered before it is overwritten.
    camera.SetOrthographicSize(6.5f);
    cameraObject.AddComponent<SetResolution>();
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 9.6f / (1080.0f / 1920.0f));
    world.input().SetDisplaySize({1920, 1080});
    world.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 6.5f);
}

TEST(DisplayFitting, WithoutCameraOrScalerTheFittingSaysSoAndGoesOn) {
    engine::LogCapture capture;
    engine::World world;
    world.input().SetDisplaySize({2048, 1536});
    world.CreateScene("Test");
    world.CreateObject("Fitter").AddComponent<SetResolution>();
    world.CreateObject("Bare").AddComponent<MatchCanvasResulotionScript>();
    world.Step(1.0 / 60);
    // The whole list is compared: the missing camera is reported once in this step, and the canvas
    // script without a scaler adds no warning.
    EXPECT_EQ(capture.texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "SetResolution on 'Fitter': no main camera to fit to the display"});
}

}  // namespace
}  // namespace game

/*
 * Gives the tween tests simple components that just hold a value, and a stage that sets them up on
 * one object in a fresh world. Tests start tweens on the stage's members, call Run to pass time
 * and read the values back.
 */
#pragma once

#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace engine::testing {

// Stand-ins for the renderers, rectangles and channels that tweens drive.
class FakeTint : public Component {
  public:
    Color color() const { return mColor; }
    void SetColor(Color color) { mColor = color; }

  private:
    Color mColor = Color::White();
};

class FakeRect : public Component {
  public:
    Vec2 anchoredPosition() const { return mPosition; }
    void SetAnchoredPosition(Vec2 position) { mPosition = position; }

  private:
    Vec2 mPosition;
};

class FakeChannel : public Component {
  public:
    float volume() const { return mVolume; }
    void SetVolume(float volume) { mVolume = volume; }

  private:
    float mVolume = 1;
};

// A world with one object carrying one of each.
struct TweenStage {
    World world;
    // These pointers refer to things owned by world, and they go stale once a test destroys the
    // target.
    SceneObject* object = nullptr;
    FakeTint* tint = nullptr;
    FakeRect* rect = nullptr;
    FakeChannel* channel = nullptr;
    float custom = 0;

    TweenStage() {
        world.CreateScene("Test");
        object = &world.CreateObject("Target");
        // Not the origin, so a tween of x alone also shows that y keeps its 2.
        object->SetPosition({1, 2, 0});
        tint = &object->AddComponent<FakeTint>();
        rect = &object->AddComponent<FakeRect>();
        channel = &object->AddComponent<FakeChannel>();
    }
    void Run(int frames, double step) {
        for (int i = 0; i < frames; ++i)
            world.Step(step);
    }
};

}  // namespace engine::testing

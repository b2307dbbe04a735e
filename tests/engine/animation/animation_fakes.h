#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/core/world.h"

namespace engine::testing {

// Stand-ins for a renderer's colour and picture.
class FakeTint : public Component {
  public:
    Color color() const { return mColor; }
    void SetColor(Color color) { mColor = color; }

  private:
    Color mColor = Color::White();
};

class FakePicture : public Component {
  public:
    const std::string& sprite() const { return mSprite; }
    void SetSprite(std::string sprite) { mSprite = std::move(sprite); }

  private:
    std::string mSprite;
};

// The receiver of animation events: writes what it is called with.
class EventJournal : public Behaviour {
  public:
    std::vector<std::string> calls;

    void Note(const std::string& what) { calls.push_back(what); }
    void Turn(int faucet) { calls.push_back("turn " + std::to_string(faucet)); }
    Routine NoteLater(std::string what) {
        co_await Seconds(0.5f);
        calls.push_back(what);
    }
};

// A world with one object carrying a controller and a journal.
struct AnimationStage {
    World world;
    SceneObject* object = nullptr;
    AnimationController* controller = nullptr;
    EventJournal* journal = nullptr;

    AnimationStage() {
        world.CreateScene("Test");
        object = &world.CreateObject("Rig");
        journal = &object->AddComponent<EventJournal>();
        controller = &object->AddComponent<AnimationController>();
    }
    void Run(int frames, double step) {
        for (int i = 0; i < frames; ++i)
            world.Step(step);
    }
    const std::string& state(int layer = 0) const { return controller->currentStateName(layer); }
};

// A clip that notes each of `names` at its time.
inline AnimationClip NotingClip(std::string name, float length, Wrap wrap,
                                std::vector<std::pair<float, std::string>> events) {
    AnimationClip clip(std::move(name), length, wrap);
    for (auto& [time, what] : events)
        clip.AddEvent<EventJournal>(time, &EventJournal::Note, what);
    return clip;
}

}  // namespace engine::testing

#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "shell/screen_base_script.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// Screen 11: the rainy crossroad. After the introduction video Vevo hops
// across three lanes of traffic on a grid, one queued command at a time; a
// car of her lane knocks her back to the kerb, and a forward hop past the
// last lane ends the screen.
class FroggerScreenManager : public ScreenBaseScript {
  public:
    enum class SCREEN_STATES { None = 0, Video = 1, Traffic = 2 };
    enum class COMMAND { Forward = 0, Backward = 1, Left = 2, Right = 3 };

    // The playing field in scene units: x within +-SCREEN_HALF_WIDTH, y
    // within +-SCREEN_HEIGHT / 2.
    static constexpr float SCREEN_HALF_WIDTH = 9;
    static constexpr float SCREEN_HEIGHT = 6;
    // Vevo's sorting order on the kerb where she starts; each lane forward is 2 lower.
    static constexpr int KERB_SORTING_ORDER = 7;
    static constexpr std::size_t MAX_COMMANDS = 2;

    // Indices of mVevoSprites.
    static constexpr std::size_t SPRITE_STANDING = 0;
    static constexpr std::size_t SPRITE_FORWARD = 1;
    static constexpr std::size_t SPRITE_BACKWARD = 2;
    static constexpr std::size_t SPRITE_RIGHT = 3;
    static constexpr std::size_t SPRITE_LEFT = 4;

    // Scene references, set by the scene.
    engine::Ref<engine::SceneObject> mBackground;
    engine::Ref<engine::SceneObject> mVideo;
    engine::Ref<engine::SceneObject> mUIForwardButton;
    engine::Ref<engine::SceneObject> mUIBackwardButton;
    engine::Ref<engine::SceneObject> mUIRightButton;
    engine::Ref<engine::SceneObject> mUILeftButton;
    engine::Ref<engine::SceneObject> mVevo;
    std::vector<engine::Sprite> mVevoSprites;
    engine::Ref<engine::SceneObject> mVehicleSpawners;

    // Tuning, in scene units.
    float horizontalStepSize = 2.8333333f;
    float verticalStepSize = 2;

    // Set while Vevo lies knocked down.
    bool death = false;
    // Pending commands, oldest first, at most MAX_COMMANDS.
    std::deque<COMMAND> commands;

    void OnStartScreen() override;
    void OnUIPress(engine::SceneObject* UIObject) override;

    // Called by a lane when one of its cars hits Vevo in her lane.
    void VevoDeath();
    // Called by the knock-down animation when it ends.
    void RestartPosition();
    // Called by the puddle's lane when a car drives into the puddle.
    void PuddleSplash();

    SCREEN_STATES state() const { return mState; }
    static const char* StateName(SCREEN_STATES state);

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void SetState(SCREEN_STATES newScreenState);
    void AddCommand(COMMAND command);
    void DropOldestCommands();
    engine::Routine WaitForVideoEnd();
    engine::Routine FroggerCO();
    // Moves Vevo by `by` over `seconds` showing picture `sprite`, then stands her.
    engine::Routine Hop(engine::Vec3 by, float seconds, std::size_t sprite);
    void ShowSprite(std::size_t index);
    void SetSortingOrder(int order);
    int SortingOrder() const;

    SCREEN_STATES mState = SCREEN_STATES::None;
};

}  // namespace game

/*
 * Runs the crossing from the video to the finish. SetState starts a routine for the video and
 * another for the traffic, where FroggerCO takes commands off a queue that keys and buttons fill,
 * and awaits a hop before taking the next command. The sorting order doubles as the record of
 * Vevo's lane, so it has to move with her. A crash sets death, which blocks new commands and holds
 * FroggerCO until RestartPosition clears it.
 */
#include "screens/crossroad/frogger_screen_manager.h"

#include <limits>

#include "audio/audio_manager.h"
#include "engine/animation/animation_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_player.h"
#include "shell/screen_helpers.h"
#include "shell/video_wait.h"

namespace game {
namespace {

// The edges are tested with the smallest positive float as slack; it rounds
// away against 3 or 9, so a hop that lands exactly on an edge is allowed.
constexpr float kSlack = std::numeric_limits<float>::denorm_min();
// With steps of 2 up from -3, Vevo stands at y -3, -1, 1 or 3, with sorting orders 7, 5, 3 and 1.
constexpr float kTopEdge = FroggerScreenManager::SCREEN_HEIGHT / 2;
constexpr float kHopSeconds = 0.2f;
constexpr float kFinishSeconds = 0.1f;

}  // namespace

const char* FroggerScreenManager::StateName(SCREEN_STATES state) {
    switch (state) {
        case SCREEN_STATES::None:
            return "None";
        case SCREEN_STATES::Video:
            return "Video";
        case SCREEN_STATES::Traffic:
            return "Traffic";
    }
    return "None";
}

void FroggerScreenManager::OnCreate() {
    mScreenIndex = 11;
    InitBaseScript();
    StartCommon();
}

void FroggerScreenManager::OnStartScreen() {
    OpenScreen();
    SetActive(mBackgroundImage, true);
    HideOnGoingAnimation();
    // No music yet: it starts when the video ends.
    SetState(SCREEN_STATES::Video);
}

void FroggerScreenManager::SetState(SCREEN_STATES newScreenState) {
    // Asking for the current state again must do nothing, or a second FroggerCO would take
    // commands from the same queue.
    if (newScreenState == mState) return;
    LogStateChange(StateName(mState), StateName(newScreenState));
    switch (newScreenState) {
        case SCREEN_STATES::Video:
            StartRoutine(WaitForVideoEnd());
            break;
        case SCREEN_STATES::Traffic:
            SetActive(mUIForwardButton, true);
            SetActive(mUIBackwardButton, true);
            SetActive(mUIRightButton, true);
            SetActive(mUILeftButton, true);
            SetActive(mVehicleSpawners, true);
            StartRoutine(FroggerCO());
            break;
        case SCREEN_STATES::None:
            break;
    }
    mState = newScreenState;
}

engine::Routine FroggerScreenManager::WaitForVideoEnd() {
    co_await WaitForVideoInGameTime(*this,
                                    mVideo ? mVideo->GetComponent<engine::VideoPlayer>() : nullptr);
    SetActive(mVideo, false);
    SetActive(mBackground, true);
    SetState(SCREEN_STATES::Traffic);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBackgroundMusicScreen(-1, 1, true);
    audio->PlaySound3(AudioManager::Sound_froggerScreen_amb, true, 0, 1);
}

void FroggerScreenManager::OnUpdate() {
    // Keys count in every state, so commands given during the video wait.
    const engine::Input& input = world().input();
    if (input.GetKeyDown(engine::Key::Left)) AddCommand(COMMAND::Left);
    if (input.GetKeyDown(engine::Key::Right)) AddCommand(COMMAND::Right);
    if (input.GetKeyDown(engine::Key::Up)) AddCommand(COMMAND::Forward);
    if (input.GetKeyDown(engine::Key::Down)) AddCommand(COMMAND::Backward);
    // Trimming comes after all four keys: if all went down in one frame, Up and Down would stay.
    DropOldestCommands();
}

void FroggerScreenManager::OnUIPress(engine::SceneObject* UIObject) {
    if (!UIObject) return;
    if (UIObject == mUILeftButton.get()) {
        AddCommand(COMMAND::Left);
    } else if (UIObject == mUIRightButton.get()) {
        AddCommand(COMMAND::Right);
    } else if (UIObject == mUIForwardButton.get()) {
        AddCommand(COMMAND::Forward);
    } else if (UIObject == mUIBackwardButton.get()) {
        AddCommand(COMMAND::Backward);
    }
    DropOldestCommands();
}

void FroggerScreenManager::AddCommand(COMMAND command) {
    if (!death) commands.push_back(command);
}

// The newest commands win: with Left and Right waiting, a Forward leaves Right and Forward.
void FroggerScreenManager::DropOldestCommands() {
    while (commands.size() > MAX_COMMANDS)
        commands.pop_front();
}

engine::Routine FroggerScreenManager::FroggerCO() {
    for (;;) {
        // Waiting leaves the queue alone, so commands given during the video are played once the
        // traffic starts.
        if (commands.empty() || death || !mVevo) {
            co_await engine::EndOfFrame();
            continue;
        }
        COMMAND command = commands.front();
        commands.pop_front();
        AudioManager* audio = AudioManager::Instance();
        audio->PlaySound(engine::Random::Range(0, 2) == 0
                             ? AudioManager::Sound_froggerScreen_jump1
                             : AudioManager::Sound_froggerScreen_jump2);
        const engine::Vec3 p = mVevo->position();
        switch (command) {
            case COMMAND::Forward:
                // From y 1 the sum is 3, still on the field; from 3 it is 5, which finishes. The
                // last hop goes half a step, to 4, and co_return leaves later commands unplayed.
                if (p.y + verticalStepSize > kTopEdge + kSlack) {
                    // Past the last lane: the crossing is done.
                    co_await Hop({0, verticalStepSize / 2, 0}, kFinishSeconds, SPRITE_FORWARD);
                    SendScreenFinishedEvent(true, -1, false);
                    co_return;
                }
                // The order changes before the move, so for the whole hop she counts as being in
                // the lane she is entering.
                SetSortingOrder(SortingOrder() - 2);
                co_await Hop({0, verticalStepSize, 0}, kHopSeconds, SPRITE_FORWARD);
                break;
            case COMMAND::Backward:
                if (p.y - verticalStepSize < -kTopEdge - kSlack) {
                    // The jump sound began before the edge test, so a refused hop has to cut it
                    // off.
                    audio->StopSound();
                    break;
                }
                SetSortingOrder(SortingOrder() + 2);
                co_await Hop({0, -verticalStepSize, 0}, kHopSeconds, SPRITE_BACKWARD);
                break;
            case COMMAND::Left:
                // From x 0 three steps left reach -8.5; a fourth would end near -11.33, beyond -9,
                // and is refused.
                if (p.x - horizontalStepSize < -SCREEN_HALF_WIDTH - kSlack) {
                    audio->StopSound();
                    break;
                }
                co_await Hop({-horizontalStepSize, 0, 0}, kHopSeconds, SPRITE_LEFT);
                break;
            case COMMAND::Right:
                if (p.x + horizontalStepSize > SCREEN_HALF_WIDTH + kSlack) {
                    audio->StopSound();
                    break;
                }
                co_await Hop({horizontalStepSize, 0, 0}, kHopSeconds, SPRITE_RIGHT);
                break;
        }
        co_await engine::EndOfFrame();
    }
}

engine::Routine FroggerScreenManager::Hop(engine::Vec3 by, float seconds, std::size_t sprite) {
    if (!mVevo) co_return;
    // The tween runs on its own, so the wait of equal length is what lets FroggerCO read a settled
    // position for its next edge test.
    engine::tween::Move(*mVevo, mVevo->position() + by, seconds);
    ShowSprite(sprite);
    co_await engine::Seconds(seconds);
    ShowSprite(SPRITE_STANDING);
}

void FroggerScreenManager::VevoDeath() {
    AudioManager::Instance()->PlaySound(AudioManager::Sound_froggerScreen_crash);
    world().input().Rumble(1.0f, 0.4f);  // a pad in the hands feels the car
    // A hop under way is not cancelled here: its tween and wait run out, and FroggerCO then idles
    // while death is set.
    death = true;
    // With the collider off, following cars cannot hit her again while she lies there;
    // RestartPosition turns it back on.
    if (mVevo)
        if (auto* collider = mVevo->GetComponent<engine::BoxCollider2D>())
            collider->SetEnabled(false);
    // Commands from before the crash must not play after she is back on the kerb.
    commands.clear();
    if (mAnimator) mAnimator->SetTrigger("Death");
}

void FroggerScreenManager::RestartPosition() {
    death = false;
    if (!mVevo) return;
    if (auto* collider = mVevo->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(true);
    // She returns to x 0 whatever column she was hit in. The order must go back to 7 with her,
    // since later hops change it by 2 from its current value.
    SetSortingOrder(KERB_SORTING_ORDER);
    mVevo->SetPosition({0, -kTopEdge, 0});
}

// Neither death nor the queue is touched, so a splash does not interrupt the crossing.
void FroggerScreenManager::PuddleSplash() {
    AudioManager::Instance()->PlaySound2(AudioManager::Sound_froggerScreen_splash, false, 0, 1, 1);
    if (mAnimator) mAnimator->SetTrigger("Puddle");
}

void FroggerScreenManager::ShowSprite(std::size_t index) {
    // A missing picture leaves the current one showing.
    if (!mVevo || index >= mVevoSprites.size()) return;
    if (auto* renderer = mVevo->GetComponent<engine::SpriteRenderer>())
        renderer->SetSprite(mVevoSprites[index]);
}

void FroggerScreenManager::SetSortingOrder(int order) {
    if (!mVevo) return;
    if (auto* renderer = mVevo->GetComponent<engine::SpriteRenderer>())
        renderer->SetSortingOrder(order);
}

int FroggerScreenManager::SortingOrder() const {
    auto* renderer = mVevo ? mVevo->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Without a renderer the kerb's order is the answer, and SetSortingOrder has nothing to
    // change.
    return renderer ? renderer->sortingOrder() : KERB_SORTING_ORDER;
}

}  // namespace game

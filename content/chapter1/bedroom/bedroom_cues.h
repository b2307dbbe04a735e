#pragma once

namespace engine {
class SceneObject;
}  // namespace engine
namespace game {
class Screen1Manager;
}  // namespace game

namespace content::bedroom {

// The dating app shows this many cards; the last swipe is the eighth.
inline constexpr int kCards = 8;

// How the big phone reads while it is up: how many cards are left, under its
// card; the approve and decline buttons dimmed while they take no press (a
// card on its way, her anger at the ex) and bright again, with a little pop,
// once they do; and after the last swipe a line saying that the app is done.
void BuildBedroomCues(engine::SceneObject& screen, engine::SceneObject& bigPhone,
                      game::Screen1Manager& manager);

// Over the card left on the phone once she has swiped them all.
inline constexpr const char* kDoneLine = "No more tonight";

// The buttons' picture while they take no press.
inline constexpr float kDimmedAlpha = 0.35f;

}  // namespace content::bedroom

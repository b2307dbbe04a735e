/*
 * Builds the three picture-and-camera cutscenes of the creature shower and hands them to the
 * screen's manager. Each cutscene is a list of shots, and a shot moves from a start offset and
 * zoom to an end offset and zoom over one still picture. A shared helper wraps each list in a
 * video player on its own child object of the screen. The manager receives the addresses of those
 * objects, and their active flags decide which one starts first.
 */
#include "content/chapter2/creature_shower/creature_shower_videos.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/scene.h"
#include "engine/video/video_player.h"
#include "screens/creature_shower/screen9_manager.h"

namespace content {
namespace {

using engine::CutsceneShot;

// Both shots use the same street picture; the second frames it closer, with zoom going from 1.6 to
// 1.75 after 1.0 to 1.08. The shot values are positional, so their order must match the fields of
// CutsceneShot.
engine::Cutscene Meeting() {
    engine::Cutscene meeting;
    // After the rain: something small and grey sits alone by the kerb...
    meeting.shots.push_back(CutsceneShot{"creature_shower/meet_street",
                                         4.5,
                                         {2880, 1920},
                                         {0, 0},
                                         {-60, 30},
                                         1.0f,
                                         1.08f,
                                         0.8,
                                         0.0,
                                         0});
    // ...and up close it is Nubo, dusty and hopeful, and Vevo takes it home.
    meeting.shots.push_back(CutsceneShot{"creature_shower/meet_street",
                                         4.0,
                                         {2880, 1920},
                                         {-260, 120},
                                         {-300, 150},
                                         1.6f,
                                         1.75f,
                                         0.4,
                                         0.8,
                                         0.4});
    return meeting;
}

// Unlike the other cutscenes this one pulls back, from zoom 1.1 to 1.0, while the offset settles
// from 20 to 0, so it ends on the centred picture.
engine::Cutscene Shining() {
    engine::Cutscene shining;
    shining.shots.push_back(CutsceneShot{
        "creature_shower/clean_nubo", 5.0, {2880, 1920}, {0, 20}, {0, 0}, 1.1f, 1.0f, 0.6, 0.6, 0});
    return shining;
}

engine::Cutscene AtHome() {
    engine::Cutscene home;
    home.shots.push_back(CutsceneShot{"creature_shower/nubo_phone",
                                      5.5,
                                      {2880, 1920},
                                      {0, 0},
                                      {40, -20},
                                      1.0f,
                                      1.1f,
                                      0.6,
                                      1.0,
                                      0});
    return home;
}

// The screen must already belong to a scene, since the new object is created through it. The name
// serves both the object and its clip.
engine::SceneObject& Video(engine::SceneObject& screen, const std::string& name,
                           engine::Cutscene cutscene, bool active) {
    engine::SceneObject& object = screen.scene()->CreateObject(name, &screen);
    // The cutscene was taken by value, so its shots can be moved into the clip.
    object.AddComponent<engine::VideoPlayer>(engine::VideoClip::Of(name, std::move(cutscene)));
    object.SetActive(active);
    return object;
}

}  // namespace

void BuildCreatureShowerVideos(engine::SceneObject& screen, game::Screen9Manager& manager) {
    // The first plays as soon as the screen shows; the others when the screen
    // turns them on.
    manager.mVideo1 = &Video(screen, "MeetingVideo", Meeting(), true);
    // Created inactive, so that it doesn't start along with the meeting.
    manager.mVideo2 = &Video(screen, "ShiningVideo", Shining(), false);
    manager.mVideo3 = &Video(screen, "AtHomeVideo", AtHome(), false);
}

}  // namespace content

// Which player plays which screen.
#include "app/autoplay/players/bedroom_player.h"
#include "app/autoplay/players/bike_player.h"
#include "app/autoplay/players/breakfast_player.h"
#include "app/autoplay/players/creature_shower_player.h"
#include "app/autoplay/players/crossroad_player.h"
#include "app/autoplay/players/dream_player.h"
#include "app/autoplay/players/menu_player.h"
#include "app/autoplay/players/post_office_player.h"
#include "app/autoplay/players/shower_player.h"
#include "app/autoplay/players/therapist_player.h"
#include "app/autoplay/players/watch_player.h"
#include "app/autoplay/screen_player.h"

namespace app::autoplay {

// Gives a fresh player on every call, so timers and flags kept by a player start over with its
// screen. The result is never null, since an unlisted number, even a negative one, gets the
// watcher.
std::unique_ptr<ScreenPlayer> MakeScreenPlayer(int screenIndex) {
    switch (screenIndex) {
        // Autoplayer tests for this same number to count finished stories, so the two must change
        // together.
        case 0:
            return std::make_unique<MenuPlayer>();
        case 1:
            return std::make_unique<BedroomPlayer>();
        case 2:
            return std::make_unique<DreamPlayer>();
        // Screens 3 and 4 have no case and fall to the default, as do 6 and the park, 13.
        case 5:
            return std::make_unique<BreakfastPlayer>();
        case 7:
            return std::make_unique<ShowerPlayer>();
        case 8:
            return std::make_unique<BikePlayer>();
        case 9:
            return std::make_unique<PostOfficePlayer>();
        case 10:
            return std::make_unique<TherapistPlayer>();
        case 11:
            return std::make_unique<CrossroadPlayer>();
        case 12:
            return std::make_unique<CreatureShowerPlayer>();
        default:
            // Waking up, the walks, the walk away and the credits play themselves.
            return std::make_unique<WatchPlayer>();
    }
}

}  // namespace app::autoplay

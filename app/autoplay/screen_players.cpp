// Which player plays which screen.
#include "app/autoplay/players/bedroom_player.h"
#include "app/autoplay/players/breakfast_player.h"
#include "app/autoplay/players/card_player.h"
#include "app/autoplay/players/creature_shower_player.h"
#include "app/autoplay/players/crossroad_player.h"
#include "app/autoplay/players/dream_player.h"
#include "app/autoplay/players/menu_player.h"
#include "app/autoplay/players/post_office_player.h"
#include "app/autoplay/players/therapist_player.h"
#include "app/autoplay/players/watch_player.h"
#include "app/autoplay/screen_player.h"

namespace app::autoplay {

std::unique_ptr<ScreenPlayer> MakeScreenPlayer(int screenIndex) {
    switch (screenIndex) {
        case 0:
            return std::make_unique<MenuPlayer>();
        case 1:
            return std::make_unique<BedroomPlayer>();
        case 2:
            return std::make_unique<DreamPlayer>();
        // Waking up, the walks, the video and the credits play themselves.
        case 3:
        case 4:
        case 6:
        case 13:
            return std::make_unique<WatchPlayer>();
        case 5:
            return std::make_unique<BreakfastPlayer>();
        case 9:
            return std::make_unique<PostOfficePlayer>();
        case 10:
            return std::make_unique<TherapistPlayer>();
        case 11:
            return std::make_unique<CrossroadPlayer>();
        case 12:
            return std::make_unique<CreatureShowerPlayer>();
        default:
            return std::make_unique<CardPlayer>();
    }
}

}  // namespace app::autoplay

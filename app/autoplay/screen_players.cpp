// Which player plays which screen.
#include "app/autoplay/players/bike_player.h"
#include "app/autoplay/players/card_player.h"
#include "app/autoplay/players/menu_player.h"
#include "app/autoplay/players/shower_player.h"
#include "app/autoplay/players/watch_player.h"
#include "app/autoplay/screen_player.h"

namespace app::autoplay {

std::unique_ptr<ScreenPlayer> MakeScreenPlayer(int screenIndex) {
    switch (screenIndex) {
        case 0:
            return std::make_unique<MenuPlayer>();
        case 7:
            return std::make_unique<ShowerPlayer>();
        case 8:
            return std::make_unique<BikePlayer>();
        case 13:
            return std::make_unique<WatchPlayer>();
        default:
            return std::make_unique<CardPlayer>();
    }
}

}  // namespace app::autoplay

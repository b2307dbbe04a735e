#pragma once

namespace engine {
class World;
}

namespace app {

// Starts one screen as soon as the menu is up, the way the menu's debug
// screen does: in debug mode, so the screen returns to the menu when it ends
// and leaves no checkpoint. For testers and screenshots (--screen N).
class ScreenStarter {
  public:
    explicit ScreenStarter(int screen) : mScreen(screen) {}

    // After each frame; acts once, on the first frame the menu is showing.
    void AfterFrame(engine::World& world);
    bool done() const { return mDone; }

  private:
    int mScreen;
    bool mDone = false;
};

}  // namespace app

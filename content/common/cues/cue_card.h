#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/render/sprite.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace content::kit {

// A short line on a Cream pill (900 x 120): what to do now, or the rule that
// a failure broke. Hidden until shown; it catches no presses.
class CueCard {
  public:
    // Shows the line (the text changes only when it differs).
    void Show(const char* line);
    void Hide();
    bool shown() const;
    const std::string& line() const;
    engine::SceneObject& root() const { return *mRoot; }

  private:
    friend CueCard MakeCueCard(engine::SceneObject&, std::string, engine::Vec2, engine::Vec2);
    engine::SceneObject* mRoot = nullptr;
    engine::TextLabel* mLabel = nullptr;
};
CueCard MakeCueCard(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                    engine::Vec2 position);

// A count on a small card (320 x 120) with an icon: "3", "1 of 3", or with a
// word after it, "5 left".
class Tally {
  public:
    void Show(int count);
    void Show(int count, int of);
    const std::string& text() const;
    engine::SceneObject& root() const { return *mRoot; }

  private:
    friend Tally MakeTally(engine::SceneObject&, std::string, engine::Vec2, engine::Vec2,
                           engine::Sprite, std::string);
    engine::SceneObject* mRoot = nullptr;
    engine::TextLabel* mLabel = nullptr;
    int mCount = -1;
    int mOf = -1;
    std::string mAfter;
};
// The icon is drawn at its own size, centred in the card's circle.
Tally MakeTally(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                engine::Vec2 position, engine::Sprite icon, std::string after = "");

}  // namespace content::kit

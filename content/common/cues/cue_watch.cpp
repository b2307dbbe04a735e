/*
 * Runs a callback from a component's late update, so its life is tied to the owner's.
 */
#include "content/common/cues/cue_watch.h"

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace content::kit {
namespace {

class CueWatch : public engine::Behaviour {
  public:
    explicit CueWatch(std::function<void(float)> look) : mLook(std::move(look)) {}

  protected:
    void OnLateUpdate() override { mLook(deltaTime()); }

  private:
    std::function<void(float)> mLook;
};

}  // namespace

// Each call adds another component, so watches on one owner add up; `look` must hold a callable.
void Watch(engine::SceneObject& owner, std::function<void(float)> look) {
    owner.AddComponent<CueWatch>(std::move(look));
}

}  // namespace content::kit

#include "data/general_utils_script.h"
#include "engine/core/scene_object.h"

namespace game {

void GeneralUtilsScript::ActivateChildren(engine::SceneObject& g, bool a) {
    g.SetActive(a);
    // A copy of the list: hooks run by SetActive may add or move children.
    for (engine::SceneObject* child : g.children())
        ActivateChildren(*child, a);
}

}  // namespace game

/*
 * Switches a whole branch of scene objects on or off, and puts new text into a label found through
 * its object's name. The two helpers share no state and act directly on the scene.
 */
#include "data/general_utils_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/text_label.h"

namespace game {

void GeneralUtilsScript::ActivateChildren(engine::SceneObject& g, bool a) {
    g.SetActive(a);
    // A copy of the list: hooks run by SetActive may add or move children.
    for (engine::SceneObject* child : g.children())
        ActivateChildren(*child, a);
}

void GeneralUtilsScript::ReplaceLocalizedText(std::string_view name, std::string_view newText) {
    engine::World* world = engine::World::Current();
    engine::SceneObject* object = world ? world->Find(name) : nullptr;
    // Each lookup hands null on to the next, so a missing world, object or label ends in the same
    // warning.
    engine::TextLabel* label = object ? object->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) {
        engine::Log::Warning("Did not manage to set " + std::string(newText) + " to " +
                             std::string(name));
        return;
    }
    label->SetText(std::string(newText));
}

}  // namespace game

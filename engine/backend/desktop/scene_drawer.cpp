#include "engine/backend/desktop/scene_drawer.h"

#include "engine/backend/desktop/quad_painter.h"
#include "engine/backend/desktop/text_cache.h"
#include "engine/core/world.h"

namespace engine::desktop {

void SceneDrawer::Draw(World& /*world*/, Vec2 /*displayPixels*/) {}

}  // namespace engine::desktop

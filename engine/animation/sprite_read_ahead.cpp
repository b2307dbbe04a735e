/*
 * Gathers from a graph's clips the sprites keyed for sprite renderers, grouped by object path, and
 * adds those not on show to a draw list as coming items. SetGraph does the gathering once per
 * graph; Append then reuses the result on each call, pairing paths and renderers by index.
 */
#include "engine/animation/sprite_read_ahead.h"

#include <algorithm>

#include "engine/animation/animation_graph.h"
#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

std::vector<KeyedSprites> SpriteRendererKeys(const AnimationGraph& graph) {
    std::vector<KeyedSprites> keys;
    std::vector<Sprite> keyed;
    for (const AnimationLayer& layer : graph.layers())
        for (const AnimationState& state : layer.states()) {
            if (!state.clip) continue;
            for (const auto& track : state.clip->tracks()) {
                const std::type_info* target = track->spriteTarget();
                if (!target || *target != typeid(SpriteRenderer)) continue;
                // AppendKeyedSprites only adds to the vector, so the last track's sprites must go
                // first.
                keyed.clear();
                track->AppendKeyedSprites(keyed);
                auto entry = std::find_if(keys.begin(), keys.end(), [&](const KeyedSprites& k) {
                    return k.path == track->path();
                });
                if (entry == keys.end()) entry = keys.insert(keys.end(), {track->path(), {}});
                // Tracks that share a path merge: keys A, B, A in one clip and B, C in another
                // leave A, B, C.
                for (Sprite& sprite : keyed)
                    if (std::find(entry->sprites.begin(), entry->sprites.end(), sprite) ==
                        entry->sprites.end())
                        entry->sprites.push_back(std::move(sprite));
            }
        }
    return keys;
}

void SpriteReadAhead::SetGraph(const AnimationGraph& graph) {
    mKeys = SpriteRendererKeys(graph);
    // Drops renderers found for the old paths and keeps both vectors the same length, which
    // Append's indexing needs.
    mRenderers.assign(mKeys.size(), nullptr);
}

void SpriteReadAhead::Append(const SceneObject& root, const DrawView& view, DrawList& list) {
    for (std::size_t i = 0; i < mKeys.size(); ++i) {
        // A path that found no renderer is searched again on each call, so one added later is
        // still picked up.
        if (!mRenderers[i]) {
            SceneObject* object = root.FindPath(mKeys[i].path);
            mRenderers[i] = object ? object->GetComponent<SpriteRenderer>() : nullptr;
        }
        const SpriteRenderer* renderer = mRenderers[i].get();
        if (!renderer) continue;
        for (const Sprite& sprite : mKeys[i].sprites) {
            if (sprite.picture.empty() || sprite == renderer->sprite()) continue;
            DrawItem& item = list.AddComing();
            item.picture = sprite.picture;
            item.SetQuad(renderer->DisplayQuadIn(view, sprite));
        }
    }
}

}  // namespace engine

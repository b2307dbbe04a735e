#pragma once

namespace engine {
class Scene;
}

namespace content {

// The scene "Chapter2" (build index 2): screens 7 to 13, from the shower to
// the park and the credits.
void BuildChapter2Scene(engine::Scene& scene);

}  // namespace content

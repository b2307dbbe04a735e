#pragma once

namespace engine {
class Scene;
}

namespace content {

// The scene "Chapter1" (build index 1): screens 1 to 6, from the bedroom to
// the walk out of the door.
void BuildChapter1Scene(engine::Scene& scene);

}  // namespace content

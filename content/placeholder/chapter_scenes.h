#pragma once

namespace engine {
class Scene;
}

namespace content {

// The chapter scenes: "Chapter1" (screens 1 to 6) and "Chapter2" (7 to 13).
// Screens not built yet stand as a card that a tap moves on from.
void BuildChapter1Scene(engine::Scene& scene);
void BuildChapter2Scene(engine::Scene& scene);

}  // namespace content

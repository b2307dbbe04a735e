#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_system.h"
#include "engine/render/draw_view.h"

namespace engine {

// The orthographic camera that shows the world: centred on its object's
// position, showing orthographicSize world units above and below the centre
// and as much to the sides as the display's aspect ratio allows.
class Camera : public Component {
  public:
    float orthographicSize() const { return mOrthographicSize; }
    // A size that is not a positive number is refused with a warning.
    void SetOrthographicSize(float size);
    // Display width / height.
    float aspect() const;

    // The first camera enabled among the loaded scenes that is still live;
    // null when there is none.
    static Camera* Main(World& world);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float mOrthographicSize = DrawView::kDefaultOrthographicSize;
};

// The live cameras, in the order they were enabled.
class CameraList : public FrameSystem {
  public:
    explicit CameraList(World&) {}
    void Add(Camera* camera);
    void Remove(Camera* camera);
    Camera* first() const { return mCameras.empty() ? nullptr : mCameras.front(); }

  private:
    std::vector<Camera*> mCameras;
};

}  // namespace engine

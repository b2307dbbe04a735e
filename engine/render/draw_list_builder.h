#pragma once

#include "engine/core/frame_system.h"
#include "engine/render/dormant_read_ahead.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"

namespace engine {

class World;

// Builds the world's draw list: the sprites (and other draw sources) through
// the main camera and the canvases' elements, in one order (see DrawOrder),
// each item in display pixels. The backend calls it in the drawing phase and
// draws exactly what it returns.
class DrawListBuilder : public FrameSystem {
  public:
    explicit DrawListBuilder(World& world) : mWorld(world) {}

    // Valid until the next call.
    const DrawList& Build();
    const DrawList& last() const { return mList; }
    // The screen on show: what code will switch on below it is read ahead.
    DormantReadAhead& readAhead() { return mReadAhead; }

  private:
    World& mWorld;
    DrawOrder mOrder;
    DrawList mList;
    DormantReadAhead mReadAhead;
};

// world.system<DrawListBuilder>().Build().
const DrawList& BuildDrawList(World& world);

}  // namespace engine

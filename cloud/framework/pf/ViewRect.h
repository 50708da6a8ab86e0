#pragma once

// A view's frame in points, as the services place their views over the game.

namespace pf
{

struct ViewRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

} // namespace pf

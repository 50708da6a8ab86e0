#pragma once

namespace Orvex
{
// Two-dimensional gradient noise, about -1 to 1: improved gradient noise on
// the z = 0 plane at (|x|, |y|). Zero at integer points, even in both
// coordinates, repeating every 256 units.
float PerlinNoise2D(float x, float y);

} // namespace Orvex

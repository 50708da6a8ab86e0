#pragma once

// Whether scripts may copy screen pixels into a texture. Set at start; the
// download layer clears it for good once it hands out a texture from a
// source without cross-domain authorization.

namespace Orvex
{
bool& ScreenReadAllowed();

} // namespace Orvex

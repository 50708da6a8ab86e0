#pragma once

// How WWW.texture makes its texture: the texture module fills the factory at
// its start, so the script bindings need not link it. Without a factory the
// property answers null.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
class Object;

// A new texture of the image bytes (null data: none arrived), or the 8 x 8
// placeholder when they are no image.
using WWWTextureFactory = Object* (*)(const std::uint8_t* data, std::size_t size, bool markNonReadable);
void SetWWWTextureFactory(WWWTextureFactory factory);
WWWTextureFactory GetWWWTextureFactory();

} // namespace Orvex

#pragma once

// The animation handlers of renderers: material slots animated by
// object-reference curves ("m_Materials.Array.data[N]"), material property
// values animated by float curves ("material._Color.r") into the renderer's
// custom property block, and blend-shape weights of skinned mesh renderers
// ("blendShape." + channel name, bound through the CRC-32 of the name).

namespace Orvex
{
void RegisterRendererAnimationBindings();
void UnregisterRendererAnimationBindings();

} // namespace Orvex

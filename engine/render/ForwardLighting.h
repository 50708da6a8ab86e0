#pragma once

// What a camera's forward loop prepares before it draws and drops after:
// the camera's active lights, the per-object selection parameters, the
// ambient colour, and the main light's shadow map (softened through a
// screen-space blur for soft shadows), bound for the receivers.

namespace Orvex
{
struct CullResults;
struct LoopContext;

// withShadows renders the main light's shadow map (not for the vertex-lit path).
void PrepareForwardLighting(LoopContext& context, CullResults& results, bool withShadows);
// Releases the frame's shadow textures.
void FinishForwardLighting(LoopContext& context);

} // namespace Orvex

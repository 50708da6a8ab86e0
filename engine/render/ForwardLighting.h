#pragma once

// What a camera's forward loop prepares before it draws and drops after:
// the camera's active lights, the per-object selection parameters, the
// ambient colour, the main light's shadow map (softened through a
// screen-space blur for soft shadows), bound for the receivers, and the
// maps of shadowed spot and point lights, bound per additive pass.

namespace Orvex
{
struct ActiveLight;
struct CullResults;
struct LoopContext;
struct VisibleNode;

// withShadows renders the main light's shadow map (not for the vertex-lit path).
void PrepareForwardLighting(LoopContext& context, CullResults& results, bool withShadows);
// Releases the frame's shadow textures.
void FinishForwardLighting(LoopContext& context);
// Before an additive pass: binds the light's shadow map and sets its shadow keywords when the
// node receives that light's shadows; otherwise sets no shadow keywords. True when it bound one.
bool SetupAddLightShadows(const ActiveLight& light, const VisibleNode& node);
// The cascade of the main light's map that a receiver reads (0 without cascades).
int MainShadowCascadeOf(const LoopContext& context, const VisibleNode& node);
// Before a base pass that receives the main light's shadows: points "_World2Shadow" at the receiver's
// cascade, and binds the map again when an additive light's map took its place.
void SetupMainLightShadows(int cascade);

} // namespace Orvex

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
// Whether the node lies where the main light's map holds its shadows (the map is fitted to those only).
bool IsInMainShadowRange(const VisibleNode& node);
// Before a base pass that receives the main light's shadows: binds the main light's map and matrix again
// when an additive light's map took their place.
void SetupMainLightShadows();

} // namespace Orvex

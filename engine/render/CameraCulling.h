#pragma once

// The per-node filter culling applies after the frustum test: layer mask,
// LOD mask and per-layer cull distance (planar or spherical).

#include "engine/render/CullResults.h"
#include "engine/render/RendererScene.h"

namespace Orvex
{
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const SceneCullingParameters& parameters);
// Frustum and filter over every node set, then the visible-node records.
void CullSceneFrustum(const SceneCullingParameters& parameters, CullResults& results);

} // namespace Orvex

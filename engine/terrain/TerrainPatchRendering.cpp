/*
 * Draws a terrain's visible patches for a camera: the materials are fetched once per call, then a
 * callback handed to UpdateNodes creates one renderer per material for a drawn patch.
 */
#include "engine/base/math/Matrix4x4.h"
#include "engine/shaders/assets/Material.h"
#include "engine/terrain/QuadTreeNodeRenderer.h"
#include "engine/terrain/SplatPassMaterials.h"
#include "engine/terrain/TerrainPatchRenderer.h"

namespace Orvex
{
void TerrainPatchRenderer::RenderPatches(Camera* camera, int layer, bool castShadows, Material* templateMaterial)
{
    int passCount = 0;
    Material** passes = m_SplatMaterials->PassMaterials(templateMaterial, passCount);
    Material* baseMap = m_SplatMaterials->BaseMapMaterial(templateMaterial);
    Matrix4x4f matrix;
    // Patch bounds are local to the terrain, so the matrix only has to translate.
    matrix.SetTranslate(m_Position);
    const auto submit = [&](QuadTreeNode& node) {
        const auto draw = [&](Material* material) {
            // A null material drops just this draw; the patch's other splat passes still go out.
            if (material == nullptr)
                return;
            QuadTreeNodeRenderer* renderer =
                QuadTreeNodeRenderer::Create(matrix, node.localBounds, material, layer, castShadows, true, camera);
            renderer->SetNode(this, &node);
            renderer->SetLightmapIndex(m_LightmapIndex);
        };
        if (node.flags & kNodeNear)
            for (int m = 0; m < passCount; ++m)
                draw(passes[m]);
        else
            draw(baseMap);
    };
    UpdateNodes(submit);
}

} // namespace Orvex

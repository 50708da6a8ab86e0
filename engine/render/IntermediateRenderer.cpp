/*
 * Fills renderers that have no game object and keeps them, with scene nodes and bounds, in lists
 * that own them. Initialize has to run before Add, because Add copies the world bounds of that
 * moment into the list's parallel array and later changes would not reach it.
 */
#include "engine/render/IntermediateRenderer.h"

#include "engine/base/math/geometry/BoxMath.h"

namespace Orvex
{
IntermediateRenderer::~IntermediateRenderer()
{
    m_IsVisibleInScene = false;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    m_Layer = layer >= 0 && layer < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = matrix;
    float scale = 1.0f;
    const ScaleKind kind = ClassifyScale(matrix, scale, 1e-5f);
    info.transformType = kind == NonUniformScale ? 2 : (kind == UniformScale ? 1 : 0);
    // A uniform scale of 2 gives 0.5; no scale, non-uniform scale and zero scale give 1.
    info.invScale = kind == UniformScale && scale != 0.0f ? 1.0f / scale : 1.0f;
    info.localAABB = localBounds;
    info.worldAABB = TransformAABB(localBounds, matrix);
    m_IsVisibleInScene = true;
    // UpdateTransformInfo does nothing for this class, so the values set here must already be
    // final.
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void IntermediateRendererList::Add(IntermediateRenderer* renderer, int layer)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    m_Bounds.push_back(bounds);
}

void IntermediateRendererList::Resize(int count)
{
    count = std::max(count, 0);
    // Renderers past the new end are deleted before the resize drops the pointers to them.
    for (size_t i = static_cast<size_t>(count); i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    m_Nodes.resize(static_cast<size_t>(count));
    m_Bounds.resize(static_cast<size_t>(count));
}

IntermediateRendererList& GetSceneIntermediateRenderers()
{
    static IntermediateRendererList list;
    return list;
}

} // namespace Orvex

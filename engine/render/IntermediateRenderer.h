#pragma once

// A renderer without a game object for one immediate draw request (script
// graphics calls, canvases, terrain): it carries its own matrix and bounds,
// set once at creation, and takes part in culling, sorting and lighting
// like a component. It lives in one camera's list or in the scene's list
// for this frame and is deleted when that list is emptied.

#include "engine/render/BaseRenderer.h"
#include "engine/render/RendererScene.h"
#include "engine/shaders/CustomPropertyBlock.h"

#include <vector>

namespace Orvex
{
class IntermediateRenderer : public BaseRenderer
{
public:
    static constexpr int kRendererKind = 9;

    IntermediateRenderer() : BaseRenderer(kRendererKind) {}
    ~IntermediateRenderer() override;

    // Material, layer (32 or more becomes 0), shadow flags, and the world
    // matrix and bounds computed once from the local bounds.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows);

    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int) const override { return m_Material; }
    uint32_t GetLayerMask() const { return m_Layer < 32 ? 1u << m_Layer : 0u; }

    const CustomPropertyBlock* GetPropertyBlock() const { return GetCustomProperties(); }

    // Called by the mesh this renderer draws.
    virtual void OnMeshDeleted() {}
    virtual void OnMeshChanged() {}

protected:
    PPtr<Material> m_Material;
    int m_Layer = 0;
};

// Intermediate renderers with their scene nodes and world bounds, in the
// shape culling reads them. Owns the renderers: shrinking deletes them.
class IntermediateRendererList
{
public:
    IntermediateRendererList() = default;
    ~IntermediateRendererList() { Resize(0); }
    IntermediateRendererList(const IntermediateRendererList&) = delete;
    IntermediateRendererList& operator=(const IntermediateRendererList&) = delete;

    void Add(IntermediateRenderer* renderer, int layer);
    void Resize(int count);
    int GetCount() const { return static_cast<int>(m_Nodes.size()); }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
};

// Drawn by every camera of the frame; emptied after the cameras have rendered.
IntermediateRendererList& GetSceneIntermediateRenderers();

} // namespace Orvex

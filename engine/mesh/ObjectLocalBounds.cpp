/*
 * Finds the local box of a game object by asking its renderer first and falling back to the shared
 * mesh of its mesh filter.
 */
#include "engine/mesh/ObjectLocalBounds.h"

#include "engine/core/scene/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Renderer.h"

namespace Orvex
{
bool GetRendererOrMeshLocalBounds(GameObject& gameObject, Vector3f* centre, Vector3f* extents)
{
    *centre = Vector3f(0, 0, 0);
    *extents = Vector3f(0, 0, 0);
    AABB bounds;
    if (Renderer* renderer = gameObject.QueryComponent<Renderer>())
    {
        // The renderer recomputes its local box before the stored transform info is read, so an
        // outdated box is not returned.
        renderer->UpdateLocalAABB();
        bounds = renderer->GetTransformInfo().localAABB;
    }
    else if (MeshFilter* filter = gameObject.QueryComponent<MeshFilter>())
    {
        Mesh* mesh = filter->GetSharedMesh().Get();
        if (mesh == nullptr)
            return false;
        bounds = mesh->GetBounds();
    }
    else
        return false;
    *centre = bounds.m_Center;
    *extents = bounds.m_Extent;
    return true;
}

} // namespace Orvex

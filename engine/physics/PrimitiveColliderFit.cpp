/*
 * Branches on the collider's runtime class: a mesh collider gets the mesh's instance ID, while a
 * box collider gets the minimum and maximum of the vertices through its ordinary setters. Other
 * collider classes stay unchanged.
 */
#include "engine/physics/PrimitiveColliderFit.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/player/InstalledInterfaces.h"

#include <algorithm>
#include <vector>

namespace Orvex
{
namespace
{
void FitBoxToVertices(BoxCollider& box, const std::vector<Vector3f>& vertices)
{
    // Without a vertex there is nothing to start from, so the box keeps its size.
    if (vertices.empty())
        return;
    Vector3f low = vertices.front(), high = vertices.front();
    for (const Vector3f& v : vertices)
    {
        low = Vector3f(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3f(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    // Corners (-1, 0, 2) and (3, 2, 2) give size (4, 2, 0) and centre (1, 1, 2).
    box.SetSize(high - low);
    box.SetCenter((high + low) * 0.5f);
}
} // namespace

void FitColliderToMesh(Component& collider, Object* mesh)
{
    auto* source = dynamic_cast<ICollisionMesh*>(mesh);
    if (source == nullptr)
        return;
    if (collider.IsDerivedFrom(kMeshColliderClassID))
        static_cast<MeshCollider&>(collider).SetSharedMesh(source->GetCollisionMeshInstanceID());
    else if (collider.IsDerivedFrom(kBoxColliderClassID))
    {
        std::vector<Vector3f> vertices;
        source->GetVertices(vertices);
        FitBoxToVertices(static_cast<BoxCollider&>(collider), vertices);
    }
}

} // namespace Orvex

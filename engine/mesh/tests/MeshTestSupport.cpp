/*
 * Makes meshes through the object factory, records each one in m_Created and destroys them when
 * the test ends, newest first.
 */
#include "engine/mesh/tests/MeshTestSupport.h"

namespace Orvex::mesh_test
{
void MeshTest::TearDown()
{
    for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
        DestroySingleObject(*it);
}

Mesh& MeshTest::NewMesh()
{
    Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    m_Created.push_back(mesh);
    return *mesh;
}

// Both sizes are element counts, not bytes. A rejected index list fails the test, but the mesh is
// still returned.
Mesh& MeshTest::NewMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& triangles)
{
    Mesh& mesh = NewMesh();
    mesh.SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    EXPECT_TRUE(
        mesh.SetIndicesFromInt32(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kTopologyTriangles));
    return mesh;
}

} // namespace Orvex::mesh_test

#pragma once

// Meshes built by hand for the mesh data tests: made through the object
// factory and destroyed with the fixture.

#include "engine/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex::mesh_test
{
class MeshTest : public testing::Test
{
protected:
    void TearDown() override;
    Mesh& NewMesh();
    // A mesh with the positions and one triangle submesh over the indices.
    Mesh& NewMesh(const std::vector<Vector3f>& positions, const std::vector<uint32_t>& triangles);

    std::vector<Object*> m_Created;
};

} // namespace Orvex::mesh_test

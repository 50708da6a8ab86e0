/*
 * Defines how bounds, submeshes and matrices are laid out when a mesh is stored. Each struct
 * passes its fields by name to a transfer object of any suitable type, so one function describes
 * the layout for all of them. A submesh holds its bounds as a nested record, which is transferred
 * in turn. The name strings and the order of the calls are part of the stored form, so changing
 * them changes the format.
 */
#pragma once

// The records of the mesh's stored form that exist only in files:
// submeshes and bounds as stored, and bind poses by named element.

#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshSkinData.h"

#include <string>
#include <vector>

namespace Orvex
{
struct SerializedAABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    SerializedAABB() = default;
    // Not explicit, so an AABB can be assigned directly to a stored field such as localAABB;
    // ToAABB converts back.
    SerializedAABB(const AABB& box) : m_Center(box.m_Center), m_Extent(box.m_Extent) {}
    AABB ToAABB() const { return AABB(m_Center, m_Extent); }
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};

struct SerializedSubMesh
{
    uint32_t firstByte = 0, indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    SerializedAABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
};

struct SerializedMatrix
{
    float e[16] = {}; // the memory order of Matrix4x4f
    static const char* GetTypeString() { return "Matrix4x4f"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        // Names run by row while memory runs by column. Row 0, column 3 is stored as e03 but lives
        // in e[12], and e[3] is stored as e30. Using the same index for both would transpose the
        // matrix.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(e[row + 4 * column], kNames[row * 4 + column]);
    }
};

} // namespace Orvex

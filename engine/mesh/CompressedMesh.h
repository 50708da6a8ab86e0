#pragma once

// The compressed stored form of a mesh: positions, UVs, normal and tangent
// x/y with sign bits, colours, bone weights in 31sts with their bone indices,
// and the indices, each quantised into a PackedBitVector. Levels 1-3 trade
// precision for size (positions 20, 16 or 10 bits).

#include "engine/mesh/PackedBitVector.h"

namespace Orvex
{
class Mesh;

struct CompressedMesh
{
    PackedBitVector m_Vertices{PackedBitVectorForm::kFloat};
    PackedBitVector m_UV{PackedBitVectorForm::kFloat};
    PackedBitVector m_BindPoses{PackedBitVectorForm::kFloat};
    PackedBitVector m_Normals{PackedBitVectorForm::kFloat};
    PackedBitVector m_Tangents{PackedBitVectorForm::kFloat};
    PackedBitVector m_Weights, m_NormalSigns, m_TangentSigns, m_BoneIndices, m_Triangles, m_Colors;

    static const char* GetTypeString() { return "CompressedMesh"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }

    static void Compress(CompressedMesh& compressed, Mesh& mesh, int level);
    // Fills the mesh's indices, vertices, bind poses and skin. False (the
    // mesh left without vertices and indices) when a stream is shorter than
    // its header says or the streams disagree on the vertex count.
    static bool Decompress(const CompressedMesh& compressed, Mesh& mesh);
};

} // namespace Orvex

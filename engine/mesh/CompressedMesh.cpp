/*
 * Converts a mesh's data to bit-packed streams and back. Packing walks the channels a mesh has and
 * leaves the streams of absent ones untouched, so the item count of a stream later tells whether
 * its channel exists. Unpacking runs in a fixed order: check the stream headers, restore the
 * indices, derive the channel mask, size the vertex buffer, then write through iterators into that
 * buffer. The skin comes last, because its presence changes the vertex layout. Directions and bone
 * weights have paired pack and unpack helpers that must agree item for item.
 */
#include "engine/mesh/CompressedMesh.h"

#include "engine/base/Log.h"
#include "engine/mesh/Mesh.h"

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
// Bits kept per float component. The normals value serves the tangents too.
struct LevelBits
{
    int positions, uvs, normals;
};

// At level 1 a position takes 3 x 20 = 60 bits instead of 96. Levels outside 1 to 3 give zero bits
// for every component.
LevelBits BitsForLevel(int level)
{
    switch (level)
    {
    case 1:
        return {20, 16, 8};
    case 2:
        return {16, 10, 8};
    case 3:
        return {10, 8, 6};
    default:
        return {0, 0, 0};
    }
}

// Stores a unit vector as x and y plus one flag for the sign of z, since the length of one gives z
// back. With withW each vertex adds a second flag for w, so the list runs z0, w0, z1, w1, and
// UnpackDirection has to read it with a stride of 2.
void PackDirectionXY(PackedBitVector& xy, PackedBitVector& signs, const StrideIterator& it, uint32_t count, int bits,
                     bool withW)
{
    // Two floats are taken per vertex while the step is the full stride, which skips z and w.
    PackedBitVector::PackFloats(xy, reinterpret_cast<const float*>(it.pointer), 2, static_cast<int>(it.stride),
                                static_cast<int>(count), bits, false);
    std::vector<uint32_t> sign;
    for (uint32_t v = 0; v < count; ++v)
    {
        const float* d = &it.At<float>(v);
        sign.push_back(d[2] > 0.0f ? 1 : 0);
        if (withW)
            sign.push_back(d[3] > 0.0f ? 1 : 0);
    }
    PackedBitVector::PackInts(signs, sign.data(), static_cast<int>(sign.size()));
}

// Rebuilds z as the root of 1 - x² - y² and gives it the stored sign: x = 0.6, y = 0 leaves 0.64,
// so z is 0.8, or -0.8 when the flag is 0. signStride is the number of flags per vertex, 1 for
// normals and 2 for tangents. The caller must supply at least count * signStride flags, as they
// are indexed without a check.
void UnpackDirection(const PackedBitVector& xy, const std::vector<uint32_t>& signs, int signStride,
                     const StrideIterator& it, uint32_t count, bool withW)
{
    std::vector<float> values(size_t(count) * 2);
    // The pairs are unpacked tightly, 8 bytes apart, so the vertex buffer is written once, with
    // finished vectors.
    PackedBitVector::UnpackFloats(xy, values.data(), 2, 8, 0, static_cast<int>(count));
    for (uint32_t v = 0; v < count; ++v)
    {
        float x = values[2 * v], y = values[2 * v + 1], z = 0.0f;
        const float zz = 1.0f - x * x - y * y;
        if (zz >= 0.0f)
            z = std::sqrt(zz);
        else
        {
            // Quantising can push x² + y² slightly above 1, where the root would be NaN. The
            // vector then lies flat with z = 0 and is scaled back to unit length.
            const float length = std::sqrt(x * x + y * y);
            x /= length;
            y /= length;
        }
        if (signs[size_t(v) * signStride] == 0)
            z = -z;
        float* out = &it.At<float>(v);
        out[0] = x;
        out[1] = y;
        out[2] = z;
        // Just the sign of w was kept, so it returns as exactly 1 or -1.
        if (withW)
            out[3] = signs[size_t(v) * signStride + 1] != 0 ? 1.0f : -1.0f;
    }
}

// Writes a variable number of entries per vertex, with weights in 31sts. A vertex ends when its
// weights reach 31, or at its fourth bone, whose weight is implied and not stored. Weights 0.5,
// 0.5 truncate to 15 and 15; the missing 1 goes to the last, so 15, 16 is stored. Four weights of
// 0.25 store 7, 7, 7 and four bones, and the reader gives the fourth 31 - 21 = 10.
void CompressSkin(CompressedMesh& c, const std::vector<BoneInfluence>& skin)
{
    std::vector<uint32_t> weights, bones;
    for (const BoneInfluence& influence : skin)
    {
        // Trailing zero weights are dropped. The search stops at slot 0, so even a vertex without
        // weights writes one entry, which the top-up below raises to 31.
        int last = 3;
        while (last > 0 && influence.weight[last] == 0.0f)
            --last;
        int sum = 0, k = 0;
        for (; k <= last && k <= 2 && sum < 31; ++k)
        {
            // The cast truncates, so each weight may lose a fraction of a 31st; the step after the
            // loop makes up the difference.
            const int w = static_cast<int>(influence.weight[k] * 31.0f);
            weights.push_back(static_cast<uint32_t>(w));
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[k]));
            sum += w;
        }
        // A sum below 31 would make the reader take the next vertex's entries for this one. Either
        // the fourth bone closes the vertex, with k being 3 here, or the last stored weight is
        // raised until the sum is 31.
        if (sum <= 30)
        {
            if (last == 3)
                bones.push_back(static_cast<uint32_t>(influence.boneIndex[k]));
            else
                weights.back() += static_cast<uint32_t>(31 - sum);
        }
    }
    PackedBitVector::PackInts(c.m_Weights, weights.data(), static_cast<int>(weights.size()));
    PackedBitVector::PackInts(c.m_BoneIndices, bones.data(), static_cast<int>(bones.size()));
}

// False when the lists end before every vertex is complete.
bool DecompressSkin(const CompressedMesh& c, std::vector<BoneInfluence>& skin)
{
    std::vector<uint32_t> weights(c.m_Weights.m_NumItems), bones(c.m_BoneIndices.m_NumItems);
    PackedBitVector::UnpackInts(c.m_Weights, weights.data());
    PackedBitVector::UnpackInts(c.m_BoneIndices, bones.data());
    // Two cursors are needed because a fourth influence uses up a bone index but no weight, so the
    // lists drift apart.
    size_t w = 0, b = 0;
    for (BoneInfluence& influence : skin)
    {
        // Slots the stream does not mention must not keep earlier values.
        influence = BoneInfluence{};
        int sum = 0;
        for (int s = 0; s < 4 && sum < 31; ++s)
        {
            if (b >= bones.size())
                return false;
            // Reached only while the first three weights sum to less than 31; the fourth takes the
            // rest.
            if (s == 3)
            {
                influence.weight[3] = static_cast<float>(31 - sum) / 31.0f;
                influence.boneIndex[3] = static_cast<int32_t>(bones[b++]);
                break;
            }
            if (w >= weights.size())
                return false;
            influence.weight[s] = static_cast<float>(weights[w]) / 31.0f;
            influence.boneIndex[s] = static_cast<int32_t>(bones[b++]);
            sum += static_cast<int>(weights[w++]);
        }
    }
    return true;
}
} // namespace

// Bind poses are not packed here; Mesh::Transfer writes them in a field of their own. Streams are
// not reset for channels the mesh lacks, so c should be freshly constructed.
void CompressedMesh::Compress(CompressedMesh& c, Mesh& mesh, int level)
{
    const LevelBits bits = BitsForLevel(level);
    const VertexData& data = mesh.GetVertexData();
    const uint32_t count = data.GetVertexCount();
    const int n = static_cast<int>(count);
    const StrideIterator positions = data.GetChannelIterator(kShaderChannelVertex);
    if (positions.pointer != nullptr)
        PackedBitVector::PackFloats(c.m_Vertices, reinterpret_cast<const float*>(positions.pointer), 3,
                                    static_cast<int>(positions.stride), n, bits.positions, false);
    std::vector<uint16_t> indices(mesh.GetIndexCount());
    // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
    if (!indices.empty())
        std::memcpy(indices.data(), mesh.m_IndexBuffer.data(), indices.size() * 2);
    PackedBitVector::PackInts(c.m_Triangles, indices.data(), static_cast<int>(indices.size()));

    const StrideIterator uv0 = data.GetChannelIterator(kShaderChannelTexCoord0);
    const StrideIterator uv1 = data.GetChannelIterator(kShaderChannelTexCoord1);
    if (uv0.pointer != nullptr)
    {
        // Both UV sets share one stream, all of UV0 first and then all of UV1. For 100 vertices
        // that is 200 floats with one set and 400 with two, and Decompress tells the cases apart
        // by this length.
        std::vector<Vector2f> uvs;
        for (uint32_t v = 0; v < count; ++v)
            uvs.push_back(uv0.At<Vector2f>(v));
        if (uv1.pointer != nullptr)
            for (uint32_t v = 0; v < count; ++v)
                uvs.push_back(uv1.At<Vector2f>(v));
        PackedBitVector::PackFloats(c.m_UV, reinterpret_cast<const float*>(uvs.data()), 2, sizeof(Vector2f),
                                    static_cast<int>(uvs.size()), bits.uvs, true);
    }
    else if (uv1.pointer != nullptr)
    {
        // The stream has no mark saying which set it holds, so a lone UV1 would come back as UV0.
        ErrorStringObject("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                          "UVs will be dropped.",
                          mesh.GetInstanceID());
    }
    if (const StrideIterator normals = data.GetChannelIterator(kShaderChannelNormal); normals.pointer != nullptr)
        PackDirectionXY(c.m_Normals, c.m_NormalSigns, normals, count, bits.normals, false);
    if (const StrideIterator tangents = data.GetChannelIterator(kShaderChannelTangent); tangents.pointer != nullptr)
        PackDirectionXY(c.m_Tangents, c.m_TangentSigns, tangents, count, bits.normals, true);
    if (const StrideIterator colors = data.GetChannelIterator(kShaderChannelColor); colors.pointer != nullptr)
    {
        // The four bytes of a colour travel as one 32-bit item, and Decompress copies them back in
        // the same order.
        std::vector<uint32_t> packed(count);
        for (uint32_t v = 0; v < count; ++v)
            std::memcpy(&packed[v], &colors.At<uint32_t>(v), 4);
        PackedBitVector::PackInts(c.m_Colors, packed.data(), n);
    }
    if (!mesh.m_Skin.empty())
        CompressSkin(c, mesh.m_Skin);
}

namespace
{
// Four entries per vertex (UV sets, weights, bone indices) of a 65,536-vertex
// mesh, or that many bind-pose floats or triangle indices.
constexpr uint32_t kMaxItemsWithoutData = 4u * 65536u;
} // namespace

// The checks at the top return before the mesh is touched, so an early false leaves it as the
// caller passed it in.
bool CompressedMesh::Decompress(const CompressedMesh& c, Mesh& mesh)
{
    const PackedBitVector* all[] = {&c.m_Vertices,    &c.m_UV,        &c.m_BindPoses,   &c.m_Normals,
                                    &c.m_Tangents,    &c.m_Weights,   &c.m_NormalSigns, &c.m_TangentSigns,
                                    &c.m_BoneIndices, &c.m_Triangles, &c.m_Colors};
    for (const PackedBitVector* vector : all)
    {
        // Sizes below come from the headers; data that cannot hold them is refused before anything is allocated.
        // Items of bit size 0 take no bytes, so their count alone must stay within what a mesh can hold.
        const bool beyondItsBits = uint64_t(vector->m_NumItems) > uint64_t(vector->m_Data.size()) * 8;
        if (!vector->HasAllItems() || (beyondItsBits && vector->m_NumItems > kMaxItemsWithoutData))
            return false;
    }
    // Three floats make a vertex; a remainder is ignored.
    const uint32_t count = c.m_Vertices.m_NumItems / 3;
    // An empty stream means the channel is absent and is accepted. The product is computed in 64
    // bits, so it cannot wrap.
    auto holds = [count](const PackedBitVector& v, uint64_t perVertex)
    { return v.m_NumItems == 0 || v.m_NumItems >= perVertex * count; };
    // 65,536 vertices is as far as 16-bit indices reach. Directions and their sign flags must come
    // together, because the unpacking below indexes both by vertex without further checks. UVs are
    // not tested, since a short UV stream is tolerated.
    if (count > 65536 || !holds(c.m_Normals, 2) || !holds(c.m_NormalSigns, 1) || !holds(c.m_Tangents, 2) ||
        !holds(c.m_TangentSigns, 2) || !holds(c.m_Colors, 1) ||
        (c.m_Normals.m_NumItems != 0) != (c.m_NormalSigns.m_NumItems != 0) ||
        (c.m_Tangents.m_NumItems != 0) != (c.m_TangentSigns.m_NumItems != 0))
        return false;

    mesh.m_IndexBuffer.resize(size_t(c.m_Triangles.m_NumItems) * 2);
    PackedBitVector::UnpackInts(c.m_Triangles, reinterpret_cast<uint16_t*>(mesh.m_IndexBuffer.data()));

    uint32_t channels = 0;
    if (c.m_Vertices.m_NumItems != 0)
        channels |= kChannelMaskPosition;
    if (c.m_Normals.m_NumItems != 0)
        channels |= kChannelMaskNormal;
    if (c.m_UV.m_NumItems != 0)
    {
        channels |= kChannelMaskUV0;
        // Exactly four floats per vertex means two UV sets; other lengths are read as UV0 alone.
        if (c.m_UV.m_NumItems == 4 * count)
            channels |= kChannelMaskUV1;
    }
    if (c.m_Tangents.m_NumItems != 0)
        channels |= kChannelMaskTangent;
    if (c.m_Colors.m_NumItems != 0)
        channels |= kChannelMaskColor;
    // ResizeVertices picks the stream layout by whether a skin exists, so an old skin must be gone
    // before the call.
    mesh.m_Skin.clear();
    // The iterators below point into the vertex buffer, so it needs its final size and channels
    // first.
    mesh.ResizeVertices(count, channels);
    const VertexData& data = mesh.GetVertexData();
    const int n = static_cast<int>(count);
    if (const StrideIterator it = data.GetChannelIterator(kShaderChannelVertex); it.pointer != nullptr)
        PackedBitVector::UnpackFloats(c.m_Vertices, reinterpret_cast<float*>(it.pointer), 3,
                                      static_cast<int>(it.stride), 0, n);
    if (const StrideIterator it = data.GetChannelIterator(kShaderChannelTexCoord0); it.pointer != nullptr)
    {
        // A UV stream of an unexpected length fills what it holds; the rest starts at zero.
        for (uint32_t v = 0; v < count; ++v)
            it.At<Vector2f>(v) = Vector2f(0, 0);
        PackedBitVector::UnpackFloats(c.m_UV, reinterpret_cast<float*>(it.pointer), 2, static_cast<int>(it.stride), 0,
                                      n);
    }
    // UV1 begins after all of UV0, at float 2 * n: float 200 for 100 vertices.
    if (const StrideIterator it = data.GetChannelIterator(kShaderChannelTexCoord1); it.pointer != nullptr)
        PackedBitVector::UnpackFloats(c.m_UV, reinterpret_cast<float*>(it.pointer), 2, static_cast<int>(it.stride),
                                      2 * n, n);
    if (c.m_BindPoses.m_NumItems != 0)
    {
        // Sixteen floats make a matrix, and an incomplete one at the end is dropped. When the
        // stream is empty, the bind poses already on the mesh stay.
        mesh.m_BindPose.resize(c.m_BindPoses.m_NumItems / 16);
        PackedBitVector::UnpackFloats(c.m_BindPoses, mesh.m_BindPose.empty() ? nullptr : mesh.m_BindPose[0].GetPtr(),
                                      16, sizeof(Matrix4x4f), 0, -1);
    }
    if (const StrideIterator it = data.GetChannelIterator(kShaderChannelNormal); it.pointer != nullptr)
    {
        std::vector<uint32_t> signs(c.m_NormalSigns.m_NumItems);
        PackedBitVector::UnpackInts(c.m_NormalSigns, signs.data());
        UnpackDirection(c.m_Normals, signs, 1, it, count, false);
    }
    if (const StrideIterator it = data.GetChannelIterator(kShaderChannelTangent); it.pointer != nullptr)
    {
        std::vector<uint32_t> signs(c.m_TangentSigns.m_NumItems);
        PackedBitVector::UnpackInts(c.m_TangentSigns, signs.data());
        UnpackDirection(c.m_Tangents, signs, 2, it, count, true);
    }
    if (const StrideIterator it = data.GetChannelIterator(kShaderChannelColor); it.pointer != nullptr)
    {
        std::vector<uint32_t> colors(c.m_Colors.m_NumItems);
        PackedBitVector::UnpackInts(c.m_Colors, colors.data());
        for (uint32_t v = 0; v < count; ++v)
            std::memcpy(&it.At<uint32_t>(v), &colors[v], 4);
    }
    if (c.m_Weights.m_NumItems != 0)
    {
        // Decoded into a local list and swapped in when complete, so a list that ends early does
        // not leave a half-filled skin on the mesh.
        std::vector<BoneInfluence> skin(count);
        if (!DecompressSkin(c, skin))
            return false;
        mesh.m_Skin.swap(skin);
        // The vertices were laid out without a skin above; now that m_Skin is set, the skinned
        // layout applies and they are rearranged.
        mesh.RefreshVertexLayout();
    }
    return true;
}

} // namespace Orvex

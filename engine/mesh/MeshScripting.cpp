/*
 * Implements array-style access to mesh data: setting and reading vertex channels, bone weights
 * and triangles, recalculating normals, and giving an object its own mesh instance. SetVertices
 * decides the vertex count, and the other channel setters accept just that count, or zero to
 * remove their channel, so positions have to be set first. Writes go to the shared vertex data and
 * are followed by SetChannelsDirty. The channel setters and RecalculateNormals silently do nothing
 * on a mesh with stream compression.
 */
#include "engine/base/Log.h"
#include "engine/base/math/Color.h"
#include "engine/base/math/geometry/TriangleStrips.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Orvex
{
namespace
{
// The limit is exclusive: 65535 vertices pass, with 65534 as the highest index, which fits the
// 16-bit index buffer.
constexpr uint32_t kMaxScriptVertices = 65536;

// Copies value by value because the channel's stride may be larger than T. The channel must
// already exist, as the pointer is not tested here.
template <class T>
void CopyIntoChannel(const VertexData& data, int channel, const T* values, uint32_t count)
{
    const StrideIterator it = data.GetChannelIterator(channel);
    for (uint32_t v = 0; v < count; ++v)
        std::memcpy(it.pointer + size_t(v) * it.stride, &values[v], sizeof(T));
}

// The output must have room for the mesh's full vertex count. A missing channel leaves it
// untouched, so callers who need defaults must fill it beforehand.
template <class T>
void CopyFromChannel(const VertexData& data, int channel, T* out)
{
    const StrideIterator it = data.GetChannelIterator(channel);
    if (it.pointer == nullptr)
        return;
    for (uint32_t v = 0; v < data.GetVertexCount(); ++v)
        std::memcpy(&out[v], it.pointer + size_t(v) * it.stride, sizeof(T));
}

uint8_t ToColorByte(float c)
{
    // NaN and negatives give 0.
    const float clamped = c > 0.0f ? std::min(c, 1.0f) : 0.0f;
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 gives 128, and 1.0 gives
    // 255.5, which is cut to 255.
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}
} // namespace

// Common part of the per-channel setters: false when the setter does nothing more.
bool Mesh::ChannelSetterAllowed(uint32_t count, const char* name)
{
    // Zero passes whatever the vertex count, because SetChannel takes it as a request to remove
    // the channel.
    if (count == 0 || count == GetVertexCount())
        return true;
    char message[160];
    std::snprintf(message, sizeof message,
                  "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
                  name);
    ErrorStringObject(message, GetInstanceID());
    return false;
}

void Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (m_StreamCompression != 0)
        return;
    if (count >= kMaxScriptVertices)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
        return;
    }
    const uint32_t before = GetVertexCount();
    // Shrinking must not leave indices pointing past the end. Going from 8 to 4 vertices is
    // refused if an index is 5, and accepted if the highest is 3. The test runs before anything is
    // changed, so a refused call leaves the mesh as it was.
    if (count < before)
    {
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        if (std::any_of(indices, indices + GetIndexCount(), [count](uint16_t i) { return i >= count; }))
        {
            ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                              "referenced by the triangles array.",
                              GetInstanceID());
            return;
        }
    }
    if (count > 0 && positions == nullptr)
        return;
    const uint32_t channels = GetAvailableChannels();
    if (count != before)
    {
        ResizeVertices(count, channels | kChannelMaskPosition);
        const uint32_t others = channels & ~kChannelMaskPosition;
        // Growing from 4 to 6 vertices gives vertices 4 and 5 default values in the channels
        // besides position, which the caller has not supplied yet. Positions are left out because
        // the copy below writes them all.
        if (before > 0 && count > before && others != 0)
            InitChannelsToDefault(before, count - before, others);
    }
    CopyIntoChannel(m_VertexData, kShaderChannelVertex, positions, count);
    SetChannelsDirty(kChannelMaskPosition, false);
    // Bounds are refreshed only when the count changes; moving the same number of vertices keeps
    // the old box until RecalculateBounds is called. The notification comes last, since renderers
    // answer it by reading the new bounds.
    if (count != before)
    {
        RecalculateBounds();
        NotifyBoundsChanged();
    }
}

namespace
{
// T must have the size of the channel's stored element, as sizeof(T) bytes are written per vertex.
// Null values or a zero count remove the channel.
template <class T>
void SetChannel(Mesh& mesh, int channel, const T* values, uint32_t count)
{
    const uint32_t bit = 1u << channel;
    const uint32_t channels = mesh.GetAvailableChannels();
    if (values == nullptr || count == 0)
    {
        mesh.ResizeVertices(mesh.GetVertexCount(), channels & ~bit);
        mesh.SetChannelsDirty(bit, false);
        return;
    }
    // Resizing to the same vertex count changes just the set of channels. It comes before the
    // copy, so that the iterator is taken from the new layout.
    if ((channels & bit) == 0)
        mesh.ResizeVertices(mesh.GetVertexCount(), channels | bit);
    CopyIntoChannel(mesh.GetVertexData(), channel, values, count);
    mesh.SetChannelsDirty(bit, false);
}
} // namespace

void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    if (m_StreamCompression == 0 && ChannelSetterAllowed(count, "normals"))
        SetChannel(*this, kShaderChannelNormal, normals, count);
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    if (m_StreamCompression == 0 && ChannelSetterAllowed(count, "tangents"))
        SetChannel(*this, kShaderChannelTangent, tangents, count);
}

void Mesh::SetUV(int set, const Vector2f* coordinates, uint32_t count)
{
    // Set 0 is the first coordinate channel; any other number means the second.
    if (m_StreamCompression == 0 && ChannelSetterAllowed(count, set == 0 ? "uv" : "uv2"))
        SetChannel(*this, set == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, coordinates, count);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    // On OpenGL ES the device's colour order is the stored order: the bytes go in as they are.
    if (m_StreamCompression == 0 && ChannelSetterAllowed(count, "colors"))
        SetChannel(*this, kShaderChannelColor, colors, count);
}

void Mesh::SetColors(const ColorRGBAf* colors, uint32_t count)
{
    if (m_StreamCompression != 0 || !ChannelSetterAllowed(count, "colors"))
        return;
    std::vector<ColorRGBA32> bytes;
    if (colors != nullptr)
    {
        for (uint32_t v = 0; v < count; ++v)
            bytes.emplace_back(ToColorByte(colors[v].r), ToColorByte(colors[v].g), ToColorByte(colors[v].b),
                               ToColorByte(colors[v].a));
    }
    // Null input leaves the byte list empty and is passed on as null, so it removes the colour
    // channel just as a zero count does.
    SetChannel(*this, kShaderChannelColor, bytes.empty() ? nullptr : bytes.data(), count);
}

bool Mesh::SetBoneWeights(const BoneInfluence* influences, uint32_t count)
{
    ClearSkinCaches();
    if (count > 0 && count != GetVertexCount())
    {
        ErrorStringObject("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                          "Mesh.vertices array.",
                          GetInstanceID());
        return false;
    }
    if (count > 0)
    {
        m_Skin.assign(influences, influences + count);
        NotifyObjectUsers(kDidModifyMesh);
    }
    else
    {
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<BoneInfluence>().swap(m_Skin);
    }
    RefreshVertexLayout();
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, uint32_t count)
{
    m_BindPose.assign(matrices, matrices + count);
    // The cached bone bounds were worked out with the old bind poses and must not outlive them.
    m_CachedBonesBounds.clear();
}

void Mesh::ExtractVertexArray(Vector3f* out) const
{
    CopyFromChannel(m_VertexData, kShaderChannelVertex, out);
}

void Mesh::ExtractUVArray(Vector2f* out, int set) const
{
    CopyFromChannel(m_VertexData, set == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, out);
}

void Mesh::ExtractColorArray32(ColorRGBA32* out) const
{
    CopyFromChannel(m_VertexData, kShaderChannelColor, out);
}

void Mesh::ExtractColorArray(ColorRGBAf* out) const
{
    const StrideIterator it = m_VertexData.GetChannelIterator(kShaderChannelColor);
    if (it.pointer == nullptr)
        return;
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
    {
        const ColorRGBA32& c = it.At<ColorRGBA32>(v);
        // Reverses the scaling in ToColorByte: byte 51 becomes 0.2 and 255 becomes exactly 1.0.
        out[v] = ColorRGBAf{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
}

// Adds to the end of out without clearing it, which lets GetTriangles join the submeshes into one
// list. Errors are reported and add nothing.
void Mesh::AppendTriangles(std::vector<uint32_t>& out, uint32_t submesh) const
{
    if (submesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& sub = m_SubMeshes[submesh];
    const uint16_t* indices = GetSubMeshIndexPointer(submesh);
    const int count = static_cast<int>(sub.indexCount);
    switch (sub.topology)
    {
    case kTopologyTriangles:
        if (indices != nullptr)
            out.insert(out.end(), indices, indices + count);
        break;
    case kTopologyTriangleStrip:
        if (indices != nullptr)
            AppendStripAsTriangles(indices, count, out);
        break;
    case kTopologyQuads:
        // Each quad is split along its a-c diagonal: 0,1,2,3 becomes 0,1,2 and 0,2,3. One to three
        // leftover indices at the end are ignored.
        for (int q = 0; indices != nullptr && q + 3 < count; q += 4)
        {
            const uint32_t a = indices[q], b = indices[q + 1], c = indices[q + 2], d = indices[q + 3];
            out.insert(out.end(), {a, b, c, a, c, d});
        }
        break;
    default:
        ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        break;
    }
}

void Mesh::GetTriangles(std::vector<uint32_t>& out) const
{
    out.clear();
    for (uint32_t s = 0; s < GetSubMeshCount(); ++s)
        AppendTriangles(out, s);
}

void Mesh::GetTriangles(std::vector<uint32_t>& out, uint32_t submesh) const
{
    out.clear();
    AppendTriangles(out, submesh);
}

// Unlike GetTriangles, this returns the indices as stored, so a strip stays a strip and lines or
// points are no error.
void Mesh::GetIndices(std::vector<uint32_t>& out, uint32_t submesh) const
{
    out.clear();
    if (submesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    if (const uint16_t* indices = GetSubMeshIndexPointer(submesh))
        out.assign(indices, indices + m_SubMeshes[submesh].indexCount);
}

bool Mesh::SetIndicesFromInt32(const uint32_t* indices, uint32_t count, uint32_t submesh, int topology)
{
    return SetIndices(indices, count, submesh, topology, kIndicesDirtyCollision);
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0 || GetVertexCount() == 0)
        return;
    // The normal channel must exist before the iterators below are taken, since adding it changes
    // the vertex layout.
    if ((GetAvailableChannels() & kChannelMaskNormal) == 0)
        ResizeVertices(GetVertexCount(), GetAvailableChannels() | kChannelMaskNormal);
    std::vector<uint32_t> triangles;
    GetTriangles(triangles);
    // Strips and quads have been turned into plain triangles by now, so two quads arrive as 12
    // indices and count as 4 triangles.
    CalculateVertexNormals(m_VertexData.GetChannelIterator(kShaderChannelVertex), triangles.data(), GetVertexCount(),
                           static_cast<uint32_t>(triangles.size() / 3),
                           m_VertexData.GetChannelIterator(kShaderChannelNormal));
    SetChannelsDirty(kChannelMaskNormal, false);
}

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object& owner)
{
    const int ownerID = owner.GetInstanceID();
    // The owner's ID marks a mesh as already instantiated, so repeated calls with the returned
    // mesh give the same object and not a copy of a copy.
    if (mesh != nullptr && mesh->m_Owner == ownerID)
        return mesh;
    if (mesh != nullptr && mesh->HasVertexData())
    {
        Mesh* copy = ProduceObject<Mesh>(kMemGeometry);
        CopySerialized(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        // Set after CopySerialized, so the copy ends up with the new owner whatever was copied.
        copy->m_Owner = ownerID;
        return copy;
    }
    if (mesh == nullptr)
        mesh = ProduceObject<Mesh>(kMemGeometry);
    // Reached with a new mesh or with one that has no vertex data. The latter is reset and taken
    // over in place, as there is nothing worth copying.
    mesh->Reset();
    mesh->SetName(owner.GetName());
    mesh->m_Owner = ownerID;
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return mesh;
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    // Readability can only be taken away here: passing false leaves the flag as it is and does not
    // turn it back on.
    if (markNoLongerReadable)
        m_IsReadable = false;
    ClearSkinCaches();
    RefreshVertexLayout();
    // Skinned meshes keep their data for the skinning jobs and get no buffer here.
    if (m_Skin.empty())
        UpdateVBO(GetAvailableChannels());
}

} // namespace Orvex

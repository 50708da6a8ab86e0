/*
 * Keeps a mesh's vertices, 16-bit indices, submeshes, skin and blend shapes, and carries them
 * between storage, edits and the graphics device. An edit changes the data in memory, sets dirty
 * flags, drops the caches that depended on it and tells the registered users; the upload waits
 * until the shared vertex buffer is next asked for. Submeshes are byte ranges in one index buffer,
 * so resizing one moves those after it. The vertex stream layout follows from whether a skin or
 * blend shapes exist, so code that adds or removes them has to refresh the layout. Data read from
 * storage is validated before use, and parts that do not fit are emptied.
 */
#include "engine/mesh/Mesh.h"

#include "engine/base/Log.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/CompressedMesh.h"
#include "engine/mesh/VertexDataTransfer.h"
#include "engine/mesh/internal/MeshSerialization.h"
#include "engine/render/IntermediateRenderer.h"
#include "engine/transfer/SerializeFlags.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
// Small ids meshes report for sorting; the most recently returned is reused first.
std::vector<uint32_t>& FreeMeshIDs()
{
    // Built at the first call, so it does not depend on the order in which static objects are
    // constructed.
    static std::vector<uint32_t> free;
    return free;
}
// Counting starts at 1 because an id of 0 marks a mesh that has none.
uint32_t g_NextMeshID = 1;

// With ids 1 to 3 handed out and 2 returned, the next mesh gets 2 and the one after it 4. Neither
// the list nor the counter is locked, so calls must not overlap.
uint32_t TakeMeshID()
{
    std::vector<uint32_t>& free = FreeMeshIDs();
    if (free.empty())
        return g_NextMeshID++;
    const uint32_t id = free.back();
    free.pop_back();
    return id;
}
} // namespace

// Reading and writing run through the same sequence of calls, so a field added or moved here
// changes the stored form for both. Submeshes, bind poses and bounds go through local serialized
// copies, which are filled before the call when writing and unpacked at the end when reading.
template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<SerializedSubMesh> subMeshes;
    if constexpr (TransferFunction::kIsWriting)
    {
        for (const SubMesh& s : m_SubMeshes)
            subMeshes.push_back({s.firstByte, s.indexCount, s.topology, s.firstVertex, s.vertexCount, s.localAABB});
    }
    transfer.Transfer(subMeshes, "m_SubMeshes");
    transfer.Transfer(m_Shapes, "m_Shapes");
    std::vector<SerializedMatrix> bindPose(m_BindPose.size());
    if constexpr (TransferFunction::kIsWriting)
    {
        for (size_t i = 0; i < m_BindPose.size(); ++i)
            std::memcpy(bindPose[i].e, m_BindPose[i].GetPtr(), sizeof bindPose[i].e);
    }
    transfer.Transfer(bindPose, "m_BindPose");
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes");
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash");
    transfer.Transfer(m_MeshCompression, "m_MeshCompression");
    transfer.Transfer(m_StreamCompression, "m_StreamCompression");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_KeepVertices, "m_KeepVertices");
    transfer.Transfer(m_KeepIndices, "m_KeepIndices");
    transfer.Align();
    // Copies through the serialized form carry the data as it is.
    const bool compressed = m_MeshCompression != 0 && (transfer.GetFlags() & kTransferDuplicate) == 0;
    // Transferred in both cases; for an uncompressed mesh its streams are empty.
    CompressedMesh compressedMesh;
    if (!compressed)
    {
        transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
        transfer.Align();
        transfer.Transfer(m_Skin, "m_Skin");
        transfer.Transfer(m_VertexData, "m_VertexData");
    }
    else
    {
        std::vector<uint8_t> indexBuffer;
        std::vector<BoneInfluence> skin;
        VertexData vertexData;
        transfer.Transfer(indexBuffer, "m_IndexBuffer");
        transfer.Align();
        transfer.Transfer(skin, "m_Skin");
        transfer.Transfer(vertexData, "m_VertexData");
        if constexpr (TransferFunction::kIsWriting)
            CompressedMesh::Compress(compressedMesh, *this, m_MeshCompression);
    }
    transfer.Align();
    transfer.Transfer(compressedMesh, "m_CompressedMesh");
    SerializedAABB bounds(m_LocalAABB);
    transfer.Transfer(bounds, "m_LocalAABB");
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");
    if constexpr (TransferFunction::kIsReading)
    {
        m_LocalAABB = bounds.ToAABB();
        // Set before Decompress, which replaces the bind poses if its own stream has any.
        m_BindPose.resize(bindPose.size());
        for (size_t i = 0; i < bindPose.size(); ++i)
            std::memcpy(m_BindPose[i].GetPtr(), bindPose[i].e, sizeof bindPose[i].e);
        if (compressed)
        {
            // Decompress can return false before touching the mesh, so whatever it held before the
            // read has to be gone by then.
            m_Skin.clear();
            m_IndexBuffer.clear();
            m_VertexData.Resize(0, 0, kStreamsLayoutSingle, kChannelsLayoutDefault);
            if (!CompressedMesh::Decompress(compressedMesh, *this))
                ErrorStringObject("Compressed mesh data is damaged; the mesh is empty", GetInstanceID());
        }
        std::vector<SubMesh> read;
        for (const SerializedSubMesh& s : subMeshes)
            read.push_back({s.firstByte, s.indexCount, s.topology, s.firstVertex, s.vertexCount, s.localAABB.ToAABB()});
        // Submeshes are checked after decompression, because the checks need the final index
        // buffer and vertex count.
        ValidateAfterRead(read);
        ClearSkinCaches();
        // Makes the next GetSharedVBO upload both buffers again.
        m_VerticesDirty = m_IndicesDirty = true;
    }
}

// Repairs instead of refusing: each problem is logged and the offending part is emptied, so the
// rest of the mesh stays usable. The position check comes first, since dropping the vertices
// changes the count that the index, skin and blend shape checks compare against.
void Mesh::ValidateAfterRead(const std::vector<SubMesh>& subMeshes)
{
    m_SubMeshes.clear();
    // Bounds, skinning, batching and collision read positions as three floats.
    const ChannelInfo& positions = m_VertexData.GetChannel(kShaderChannelVertex);
    if (positions.IsValid() && (positions.format != kChannelFormatFloat || positions.dimension < 3))
    {
        ErrorStringObject("Vertex positions are not three floats; the mesh has no vertices", GetInstanceID());
        m_VertexData.Resize(0, 0, kStreamsLayoutSingle, kChannelsLayoutDefault);
        m_Skin.clear();
    }
    const uint32_t indexBytes = static_cast<uint32_t>(m_IndexBuffer.size());
    for (SubMesh sub : subMeshes)
    {
        // A range past the index buffer would be drawn from outside it.
        if (uint64_t(sub.firstByte) + 2ull * sub.indexCount > indexBytes)
        {
            ErrorStringObject("Submesh indices lie outside the index buffer", GetInstanceID());
            sub.indexCount = 0;
            sub.firstByte = std::min(sub.firstByte, indexBytes);
        }
        // FillIndexBufferData also shifts a bit by this value, so it must stay within the known
        // range.
        if (sub.topology < kTopologyTriangles || sub.topology > kTopologyPoints)
        {
            ErrorStringObject("Submesh topology is unknown; its indices are not drawn", GetInstanceID());
            sub.topology = kTopologyTriangles;
            sub.indexCount = 0;
        }
        // Bounds, skinning and the batching read the vertices the indices name.
        bool outside = sub.indexCount > 0 && sub.firstByte % 2 != 0;
        for (uint32_t i = 0; i < sub.indexCount && !outside; ++i)
        {
            uint16_t index = 0;
            std::memcpy(&index, m_IndexBuffer.data() + sub.firstByte + 2 * i, 2);
            outside = index >= GetVertexCount();
        }
        if (outside)
        {
            ErrorStringObject("Submesh indices name vertices outside the mesh; they are not drawn", GetInstanceID());
            sub.indexCount = 0;
        }
        m_SubMeshes.push_back(sub);
    }
    // Keeps at least one submesh, as the constructor does, so that submesh 0 exists.
    if (m_SubMeshes.empty())
        m_SubMeshes.push_back(SubMesh{});
    // Skinning reads one influence per vertex and the shapes' vertex indices on the job workers.
    if (!m_Skin.empty() && m_Skin.size() != GetVertexCount())
    {
        ErrorStringObject("Bone weights do not match the vertex count; the mesh is not skinned", GetInstanceID());
        m_Skin.clear();
    }
    if (!m_Shapes.IsConsistent(GetVertexCount()))
    {
        ErrorStringObject("Blend shapes do not match the mesh; they are dropped", GetInstanceID());
        m_Shapes.Clear();
    }
    // Comes last because dropping the skin or the shapes above can change which layout
    // GetStreamsLayout picks.
    if (!m_VertexData.ConformsToStreamsLayout(GetStreamsLayout()))
        RefreshVertexLayout();
}

ORVEX_IMPLEMENT_CLASS(Mesh)

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // A new mesh has one empty submesh, so SetIndices on submesh 0 works without calling
    // SetSubMeshCount first.
    m_SubMeshes.push_back(SubMesh{});
}

Mesh::~Mesh()
{
    ReleaseResources();
}

void Mesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Meshes read on the loading thread have their collision forms cooked before they wake.
    if ((mode & kAwakeFromLoadingThread) != 0)
        m_CollisionCache.Prepare(*this, m_MeshUsageFlags);
    m_CollisionCache.AwakeFromLoad(mode);
    // Waking again keeps the id the mesh already has.
    if (m_InternalMeshID == 0)
        m_InternalMeshID = TakeMeshID();
}

// Users are told first, while the mesh still has its data and vertex buffer. The id and the buffer
// pointer are reset once given back, so a second call, such as the destructor's after an explicit
// one, does not return them twice.
bool Mesh::ReleaseResources()
{
    NotifyObjectUsers(kDidModifyMeshDelete);
    m_CollisionCache.Release();
    // A copy: a told renderer lets go of the mesh.
    const std::vector<IntermediateRenderer*> intermediate = m_IntermediateUsers;
    for (IntermediateRenderer* user : intermediate)
        user->OnMeshDeleted();
    m_IntermediateUsers.clear();
    ReleaseVBO();
    if (m_InternalMeshID != 0)
    {
        FreeMeshIDs().push_back(m_InternalMeshID);
        m_InternalMeshID = 0;
    }
    return true;
}

// Without a device the pointer is simply forgotten. The cleared channel mask and the dirty flags
// make the next GetSharedVBO upload everything into a new buffer.
void Mesh::ReleaseVBO()
{
    if (m_VBO != nullptr && IsGfxDevice())
        GetGfxDevice()->DeleteVBO(m_VBO);
    m_VBO = nullptr;
    m_ChannelsInVBO = 0;
    m_VerticesDirty = m_IndicesDirty = true;
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask)
{
    return ResizeVertices(vertexCount, channelMask, GetStreamsLayout(), GetChannelsLayout());
}

// Does nothing to the data when the count, channels and both layouts already match. The result is
// the mask of channels that were not there before: going from position and normal to position,
// normal and tangent returns the tangent bit.
uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                              const ChannelsLayout& channels)
{
    const uint32_t before = m_VertexData.GetChannelMask();
    if (vertexCount != m_VertexData.GetVertexCount() || channelMask != before ||
        !m_VertexData.ConformsToStreamsLayout(streams) || !m_VertexData.ConformsToChannelsLayout(channels))
    {
        m_VertexData.Resize(vertexCount, channelMask, streams, channels);
        // A skinned mesh must keep one influence per vertex. An empty skin stays empty, since
        // growing it would make the mesh count as skinned.
        if (!m_Skin.empty())
            m_Skin.resize(vertexCount);
    }
    return m_VertexData.GetChannelMask() & ~before;
}

// The answer changes when the first skin or blend shape data arrives or the last is removed, so
// RefreshVertexLayout should follow such a change.
const StreamsLayout& Mesh::GetStreamsLayout() const
{
    return !m_Skin.empty() || !m_Shapes.channels.empty() ? kStreamsLayoutSkinned : kStreamsLayoutSingle;
}

const ChannelsLayout& Mesh::GetChannelsLayout() const
{
    // The OpenGL ES devices here report no compressed vertex formats.
    return kChannelsLayoutDefault;
}

// Asks for the present count and channels, so ResizeVertices acts only if the layout differs.
void Mesh::RefreshVertexLayout()
{
    ResizeVertices(GetVertexCount(), GetAvailableChannels());
}

void Mesh::Clear(bool keepVertexLayout)
{
    // Read before the vertices go, because the mask is needed at the end to report which channels
    // changed.
    const uint32_t channels = GetAvailableChannels();
    m_SubMeshes.assign(1, SubMesh{});
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() > 0)
    {
        // Leaves zero vertices but keeps the channels. The skin has not been cleared yet, so a
        // skinned mesh keeps the skinned stream layout.
        if (keepVertexLayout)
            m_VertexData.Resize(0, channels, GetStreamsLayout(), GetChannelsLayout());
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    ClearSkinCaches();
    SetChannelsDirty(channels, true);
}

// Empty lists and a maximum of -1 mean "not computed yet"; the getters rebuild them on demand.
// Needed whenever m_Skin is replaced.
void Mesh::ClearSkinCaches()
{
    m_CachedBonesBounds.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    m_MaxBoneIndex = -1;
}

void Mesh::NotifyBoundsChanged()
{
    NotifyObjectUsers(kDidModifyMeshBounds);
    // Iterates over a copy, so a renderer may unregister itself while it is being told.
    const std::vector<IntermediateRenderer*> intermediate = m_IntermediateUsers;
    for (IntermediateRenderer* user : intermediate)
        user->OnMeshChanged();
}

void Mesh::SetBoneNameHashes(const std::vector<uint32_t>& hashes, uint32_t rootHash)
{
    m_BoneNameHashes = hashes;
    m_RootBoneNameHash = rootHash;
}

bool Mesh::SetBlendShapeData(const BlendShapeData& shapes)
{
    // Checked before anything is assigned, so a refusal leaves the current shapes in place.
    if (!shapes.IsConsistent(GetVertexCount()))
    {
        ErrorStringObject("Blend shapes do not match the mesh", GetInstanceID());
        return false;
    }
    m_Shapes = shapes;
    // The bone boxes include the blend shape offsets, so they are out of date now.
    m_CachedBonesBounds.clear();
    RefreshVertexLayout();
    SetChannelsDirty(GetAvailableChannels(), false);
    return true;
}

// Returns memory owned by the mesh, in the form asked for: the full influences for 4, or lists
// built on first use for 2 and 1. The pointer holds until the skin or its caches change. An
// unskinned mesh or another bone count gives null.
const void* Mesh::GetBoneInfluences(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 4:
        return m_Skin.data();
    case 2:
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& in = m_Skin[v];
                // Slots 0 and 1 are taken as they stand, without sorting, and rescaled to add up
                // to one: 0.5 and 0.3 become 0.625 and 0.375. If both are zero they stay zero,
                // which avoids a division by zero.
                const float sum = in.weight[0] + in.weight[1];
                const float inverse = sum != 0.0f ? 1.0f / sum : 0.0f;
                m_CachedSkin2[v] = {{in.weight[0] * inverse, in.weight[1] * inverse},
                                    {in.boneIndex[0], in.boneIndex[1]}};
            }
        }
        return m_CachedSkin2.data();
    case 1:
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize(m_Skin.size());
            // With one bone there is no weight to keep, so slot 0's index stands alone.
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_CachedSkin1[v] = m_Skin[v].boneIndex[0];
        }
        return m_CachedSkin1.data();
    default:
        return nullptr;
    }
}

// Looks at all four slots, including those with zero weight, and remembers the result until
// ClearSkinCaches. A mesh without a skin gives 0.
int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex < 0)
    {
        int largest = 0;
        for (const BoneInfluence& influence : m_Skin)
            for (int k = 0; k < 4; ++k)
                largest = std::max(largest, influence.boneIndex[k]);
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex;
}

// Builds one box per bone in that bone's bind space, from the vertices it influences. Bones that
// move no vertex keep an empty box, which callers have to expect.
const std::vector<BoxMinMax>& Mesh::GetCachedBonesBounds()
{
    // A matching size serves as the test for a filled cache, so clearing the list is enough to
    // force a rebuild. Without bind poses both sizes are zero and the empty list is returned.
    if (m_CachedBonesBounds.size() == m_BindPose.size())
        return m_CachedBonesBounds;
    m_CachedBonesBounds.assign(m_BindPose.size(), BoxMinMax::Empty());
    const StrideIterator positions = m_VertexData.GetChannelIterator(kShaderChannelVertex);
    if (positions.pointer == nullptr || m_Skin.size() != GetVertexCount())
        return m_CachedBonesBounds;
    // Each vertex starts as a box of a single point and grows to take in the position each blend
    // shape delta would move it to.
    std::vector<BoxMinMax> vertexBoxes(GetVertexCount());
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
    {
        vertexBoxes[v].min = vertexBoxes[v].max = positions.At<Vector3f>(v);
    }
    for (const BlendShapeVertex& delta : m_Shapes.vertices)
    {
        if (delta.index < vertexBoxes.size())
            vertexBoxes[delta.index].Encapsulate(positions.At<Vector3f>(delta.index) + delta.vertex);
    }
    const int boneCount = static_cast<int>(m_BindPose.size());
    for (uint32_t v = 0; v < GetVertexCount(); ++v)
    {
        for (int k = 0; k < 4; ++k)
        {
            const int bone = m_Skin[v].boneIndex[k];
            // Unused slots and bone indices without a bind pose are skipped; the latter would
            // index outside both lists.
            if (m_Skin[v].weight[k] <= 0.0f || bone < 0 || bone >= boneCount)
                continue;
            BoxMinMax& box = m_CachedBonesBounds[bone];
            box.Encapsulate(m_BindPose[bone].MultiplyPoint3(vertexBoxes[v].min));
            box.Encapsulate(m_BindPose[bone].MultiplyPoint3(vertexBoxes[v].max));
        }
    }
    return m_CachedBonesBounds;
}

void Mesh::AddIntermediateUser(IntermediateRenderer& user)
{
    m_IntermediateUsers.push_back(&user);
}

void Mesh::RemoveIntermediateUser(IntermediateRenderer& user)
{
    // Removes every entry for this user, including one added twice.
    std::erase(m_IntermediateUsers, &user);
}

// Fills a vertex range of the chosen channels: colours become opaque white, the second UV set
// copies the first, and the rest is zeroed. Channels the mesh lacks are skipped. The range is not
// checked, so firstVertex + count must not exceed the vertex count.
void Mesh::InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    const VertexData& data = m_VertexData;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        const StrideIterator it = data.GetChannelIterator(c);
        if (it.pointer == nullptr)
            continue;
        const StrideIterator uv0 = data.GetChannelIterator(kShaderChannelTexCoord0);
        for (uint32_t v = firstVertex; v < firstVertex + count; ++v)
        {
            uint8_t* p = it.pointer + v * it.stride;
            switch (c)
            {
            case kShaderChannelColor:
                std::memset(p, 0xFF, 4);
                break;
            case kShaderChannelTexCoord1:
                // Without a first UV set to copy, the coordinates start at zero.
                if (uv0.pointer != nullptr)
                    std::memcpy(p, uv0.pointer + v * uv0.stride, 8);
                else
                    std::memset(p, 0, 8);
                break;
            default:
                std::memset(p, 0, GetVertexFormatSize(data.GetChannel(c).format) * data.GetChannel(c).dimension);
                break;
            }
        }
    }
}

// The common last step of edits. It sets flags but uploads nothing; GetSharedVBO does that later.
// Moved positions or changed indices also make the collision data and bone boxes stale, whereas a
// change to colours alone leaves both. Users are told even when the mask is 0.
void Mesh::SetChannelsDirty(uint32_t vertexChannelMask, bool indicesChanged)
{
    if (vertexChannelMask != 0)
        m_VerticesDirty = true;
    if (indicesChanged)
        m_IndicesDirty = true;
    if ((vertexChannelMask & kChannelMaskPosition) != 0 || indicesChanged)
    {
        m_CollisionCache.MarkDirty();
        m_CachedBonesBounds.clear();
    }
    NotifyObjectUsers(kDidModifyMesh);
}

// Replaces one submesh's indices and resizes its part of the shared buffer in place. All checks
// run before the first change, so a false return leaves the mesh as it was. The data is read again
// after the buffer has been resized, so it must not point into this mesh's own index buffer.
bool Mesh::SetIndices(const void* data, uint32_t count, uint32_t submesh, int topology, int flags)
{
    const bool noData = (flags & kIndicesNoData) != 0;
    if (data == nullptr && count > 0 && !noData)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", GetInstanceID());
        return false;
    }
    if (submesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    if (topology == kTopologyTriangles && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                          GetInstanceID());
        return false;
    }
    const bool sixteen = (flags & kIndices16Bit) != 0;
    auto indexAt = [&](uint32_t i) -> uint32_t
    { return sixteen ? static_cast<const uint16_t*>(data)[i] : static_cast<const uint32_t*>(data)[i]; };
    if (!noData)
    {
        // Every index is tested before any is written, since a failure halfway would leave the
        // submesh partly replaced.
        for (uint32_t i = 0; i < count; ++i)
        {
            if (indexAt(i) >= GetVertexCount())
            {
                ErrorStringObject("Failed setting triangles. Some indices are referencing out of bounds vertices.",
                                  GetInstanceID());
                return false;
            }
        }
    }
    SubMesh& sub = m_SubMeshes[submesh];
    // The change in bytes, signed and in 64 bits. Going from 6 to 9 indices gives +6, inserted
    // after the old 12 bytes; going from 6 to 3 gives -6, erased from the front of the range.
    // Unless kIndicesNoData is set, the range is then overwritten.
    const int64_t difference = 2 * (int64_t(count) - int64_t(sub.indexCount));
    const auto rangeStart = m_IndexBuffer.begin() + sub.firstByte;
    if (difference <= 0)
        m_IndexBuffer.erase(rangeStart, rangeStart + static_cast<ptrdiff_t>(-difference));
    else
        m_IndexBuffer.insert(rangeStart + 2 * sub.indexCount, static_cast<size_t>(difference), 0);
    sub.indexCount = count;
    sub.topology = topology;
    // Lays the later submeshes back to back again: if submesh 0 now has 9 indices from byte 0,
    // submesh 1 starts at byte 18.
    for (size_t i = submesh + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
    // With kIndicesNoData the space is reserved but not filled, and data may be null.
    if (!noData)
    {
        uint16_t* out = reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + sub.firstByte);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = static_cast<uint16_t>(indexAt(i));
    }
    // The caller vouches that submesh 0 covers the whole mesh, so the index scan is skipped and
    // the mesh's bounds are taken over. They must be up to date at this point.
    if ((flags & kIndicesWholeMesh) != 0 && submesh == 0)
    {
        sub.firstVertex = 0;
        sub.vertexCount = GetVertexCount();
        sub.localAABB = m_LocalAABB;
    }
    else
    {
        // The vertex range is refreshed in any case; kIndicesNoBounds only keeps the submesh's old
        // box and holds back the bounds notice.
        UpdateSubMeshVertexRange(submesh);
        if ((flags & kIndicesNoBounds) == 0)
        {
            RecalculateSubMeshBounds(submesh);
            NotifyBoundsChanged();
        }
    }
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::SetSubMeshCount(uint32_t count, bool recalculateBounds)
{
    const uint32_t current = GetSubMeshCount();
    if (count == current)
        return;
    // This removes the default submesh too, so the count has to be raised again before SetIndices
    // can succeed.
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        return;
    }
    if (count < current)
    {
        // Cuts the buffer where the first dropped submesh starts, which relies on submeshes lying
        // in order. The offset must be read before its entry is removed on the next line.
        m_IndexBuffer.resize(m_SubMeshes[count].firstByte);
        m_SubMeshes.resize(count);
        return;
    }
    while (GetSubMeshCount() < count)
    {
        SubMesh sub;
        // New submeshes start at the end of the buffer, so their first SetIndices appends there.
        sub.firstByte = static_cast<uint32_t>(m_IndexBuffer.size());
        m_SubMeshes.push_back(sub);
    }
    if (recalculateBounds)
        RecalculateBoundsAndNotify();
}

// The mesh's box covers each vertex at rest and as moved by each blend shape delta; the submesh
// boxes use the resting positions alone. Nobody is told here, which is what
// RecalculateBoundsAndNotify adds.
void Mesh::RecalculateBounds()
{
    BoxMinMax bounds = BoxMinMax::Empty();
    const StrideIterator positions = m_VertexData.GetChannelIterator(kShaderChannelVertex);
    const uint32_t count = positions.pointer != nullptr ? GetVertexCount() : 0;
    for (uint32_t v = 0; v < count; ++v)
        bounds.Encapsulate(positions.At<Vector3f>(v));
    for (const BlendShapeVertex& delta : m_Shapes.vertices)
    {
        if (delta.index < count)
            bounds.Encapsulate(positions.At<Vector3f>(delta.index) + delta.vertex);
    }
    // An empty BoxMinMax has no meaningful centre or size, so a mesh without vertices gets a zero
    // box at the origin.
    m_LocalAABB = count > 0 ? bounds.ToAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    for (uint32_t i = 0; i < GetSubMeshCount(); ++i)
        RecalculateSubMeshBounds(i);
}

// Covers just the vertices this submesh's indices name. The indices are used unchecked, so they
// must already lie below the vertex count.
void Mesh::RecalculateSubMeshBounds(uint32_t submesh)
{
    SubMesh& sub = m_SubMeshes[submesh];
    const StrideIterator positions = m_VertexData.GetChannelIterator(kShaderChannelVertex);
    const uint16_t* indices = GetSubMeshIndexPointer(submesh);
    if (sub.indexCount == 0 || indices == nullptr || positions.pointer == nullptr)
    {
        sub.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    BoxMinMax bounds = BoxMinMax::Empty();
    for (uint32_t i = 0; i < sub.indexCount; ++i)
        bounds.Encapsulate(positions.At<Vector3f>(indices[i]));
    sub.localAABB = bounds.ToAABB();
}

void Mesh::RecalculateBoundsAndNotify()
{
    RecalculateBounds();
    NotifyBoundsChanged();
}

// Sets the mesh's own box; the submesh boxes stay as they are.
void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

void Mesh::UpdateSubMeshVertexRange(uint32_t submesh)
{
    SubMesh& sub = m_SubMeshes[submesh];
    const uint16_t* indices = GetSubMeshIndexPointer(submesh);
    if (sub.indexCount == 0 || indices == nullptr)
    {
        sub.firstVertex = sub.vertexCount = 0;
        return;
    }
    // Indices 5, 7, 6 give firstVertex 5 and vertexCount 7 - 5 + 1 = 3. The count is a span, so
    // vertices between the two ends are included even if no index names them.
    const auto [low, high] = std::minmax_element(indices, indices + sub.indexCount);
    sub.firstVertex = *low;
    sub.vertexCount = *high - *low + 1u;
}

// An empty submesh at the very end starts where the buffer stops and yields null, so callers have
// to test the result. The pointer is valid until the index buffer changes.
const uint16_t* Mesh::GetSubMeshIndexPointer(uint32_t submesh) const
{
    if (m_IndexBuffer.empty() || submesh >= GetSubMeshCount() || m_SubMeshes[submesh].firstByte >= m_IndexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[submesh].firstByte);
}

int Mesh::GetPrimitiveCount() const
{
    int total = 0;
    for (const SubMesh& sub : m_SubMeshes)
    {
        // Signed, so that n - 2 for a strip with fewer than two indices goes negative and is
        // clamped to 0, where an unsigned value would wrap.
        const int n = static_cast<int>(sub.indexCount);
        switch (sub.topology)
        {
        case kTopologyTriangles:
            total += n / 3;
            break;
        case kTopologyTriangleStrip:
            total += std::max(n - 2, 0);
            break;
        case kTopologyQuads:
            // A quad counts as two triangles: 8 indices make 2 quads, so 4.
            total += (n / 4) * 2;
            break;
        case kTopologyLines:
            total += n / 2;
            break;
        case kTopologyLineStrip:
            total += std::max(n - 1, 0);
            break;
        case kTopologyPoints:
            total += n;
            break;
        default:
            break;
        }
    }
    return total;
}

// Describes the whole vertex buffer whatever mask is passed. The description points at the mesh's
// own memory without copying it, so it must be used before the vertices are resized.
void Mesh::FillVertexBufferData(uint32_t, VertexBufferData& out)
{
    std::memcpy(out.channels, m_VertexData.GetChannels(), sizeof out.channels);
    std::memcpy(out.streams, m_VertexData.GetStreams(), sizeof out.streams);
    const ChannelInfo& uv0 = out.channels[kShaderChannelTexCoord0];
    // A mesh without a second UV set presents the first in its place, at the same bytes. Just the
    // copies in out are changed, not the mesh's own channels.
    if (!out.channels[kShaderChannelTexCoord1].IsValid() && uv0.IsValid())
    {
        out.channels[kShaderChannelTexCoord1] = uv0;
        out.streams[uv0.stream].channelMask |= kChannelMaskUV1;
    }
    out.buffer = m_VertexData.GetData();
    out.bufferSize = m_VertexData.GetDataSize();
    out.vertexCount = m_VertexData.GetVertexCount();
}

void Mesh::FillIndexBufferData(IndexBufferData& out) const
{
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = GetIndexCount();
    out.topologyMask = 0;
    // One bit per topology in use; submeshes sharing a topology set the same bit.
    for (const SubMesh& sub : m_SubMeshes)
        out.topologyMask |= 1u << sub.topology;
}

// Uploads lazily: work is done only if something is dirty, the device lost the buffer, or a
// channel is asked for that was not uploaded before.
VBO* Mesh::GetSharedVBO(uint32_t channelMask)
{
    if (channelMask == 0)
        channelMask = kChannelMaskPosition;
    if (m_VBO != nullptr && m_VBO->IsVertexBufferLost())
        m_VerticesDirty = true;
    if ((channelMask & ~m_ChannelsInVBO) != 0 || m_VerticesDirty || m_IndicesDirty)
        UpdateVBO(channelMask);
    return m_VBO;
}

// Fills a buffer the caller owns. The shared buffer and the dirty flags are left alone, so the
// mesh's own upload still takes place when due.
bool Mesh::CopyToVBO(uint32_t channelMask, VBO& vbo)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices{};
    FillVertexBufferData(channelMask, vertices);
    vbo.UpdateVertexData(vertices);
    IndexBufferData indices{};
    FillIndexBufferData(indices);
    vbo.UpdateIndexData(indices);
    return true;
}

void Mesh::UpdateVBO(uint32_t channelMask)
{
    // Nothing can be drawn without indices, so the buffer is given up. ReleaseVBO leaves the dirty
    // flags set, and a new buffer is built once indices arrive.
    if (m_IndexBuffer.empty())
    {
        ReleaseVBO();
        return;
    }
    // Returns with the flags still set, so the upload happens once a device exists.
    if (!IsGfxDevice())
        return;
    if (m_VBO == nullptr)
        m_VBO = GetGfxDevice()->CreateVBO();
    if (m_VerticesDirty || (channelMask & ~m_ChannelsInVBO) != 0)
    {
        VertexBufferData vertices{};
        // Includes the channels uploaded earlier, so renderers with different needs can share the
        // buffer without dropping each other's.
        FillVertexBufferData(channelMask | m_ChannelsInVBO, vertices);
        m_VBO->UpdateVertexData(vertices);
    }
    if (m_IndicesDirty)
    {
        IndexBufferData indices{};
        FillIndexBufferData(indices);
        m_VBO->UpdateIndexData(indices);
    }
    m_VerticesDirty = m_IndicesDirty = false;
    m_ChannelsInVBO |= channelMask;
}

void Mesh::AddObjectUser(Object& user)
{
    // Added at the front, so the latest user is told first.
    m_ObjectUsers.insert(m_ObjectUsers.begin(), &user);
}

void Mesh::RemoveObjectUser(Object& user)
{
    std::erase(m_ObjectUsers, &user);
}

void Mesh::NotifyObjectUsers(const MessageIdentifier& message)
{
    // A copy: users may let go of the mesh while they are told.
    const std::vector<Object*> users = m_ObjectUsers;
    for (Object* user : users)
    {
        MessageData data = MessageData::ObjectOf(this, kMeshClassID);
        SendMessageToObject(*user, message, data);
    }
}

// The vertices stay as they are and the indices are not checked against them, so this mesh must
// have at least the vertices the source's indices name.
void Mesh::CopyIndexDataFrom(const Mesh& source)
{
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_IndicesDirty = true;
}

// Copies the source's vertices into this mesh's own layout, then transforms the copy in place, so
// the source is not modified.
void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    const uint32_t channels = source.GetAvailableChannels();
    const uint32_t count = source.GetVertexCount();
    ResizeVertices(count, channels);
    const VertexData& from = source.GetVertexData();
    // The two meshes may arrange their streams differently, for example when just one is skinned,
    // so the copy goes channel by channel instead of as one block.
    ConvertVertexChannels(count, channels, from.GetStreams(), from.GetChannels(), from.GetData(),
                          m_VertexData.GetStreams(), m_VertexData.GetChannels(), m_VertexData.GetData());
    Matrix4x4f inverse;
    Matrix4x4f::InvertFull(matrix, inverse);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. With x scaled
    // by 2, (0.707, 0.707, 0) becomes (0.354, 0.707, 0), and (0.447, 0.894, 0) after normalising.
    auto normalTransform = [&](const Vector3f& n)
    {
        // The inverse transpose's 3x3 part.
        Vector3f r(inverse.Get(0, 0) * n.x + inverse.Get(1, 0) * n.y + inverse.Get(2, 0) * n.z,
                   inverse.Get(0, 1) * n.x + inverse.Get(1, 1) * n.y + inverse.Get(2, 1) * n.z,
                   inverse.Get(0, 2) * n.x + inverse.Get(1, 2) * n.y + inverse.Get(2, 2) * n.z);
        const float length = std::sqrt(Dot(r, r));
        // A vector with almost no length becomes zero, since dividing by it would blow up rounding
        // errors or give NaN.
        return length > 1e-5f ? r * (1.0f / length) : Vector3f(0, 0, 0);
    };
    const StrideIterator positions = m_VertexData.GetChannelIterator(kShaderChannelVertex);
    const StrideIterator normals = m_VertexData.GetChannelIterator(kShaderChannelNormal);
    const StrideIterator tangents = m_VertexData.GetChannelIterator(kShaderChannelTangent);
    for (uint32_t v = 0; v < count; ++v)
    {
        if (positions.pointer != nullptr)
            positions.At<Vector3f>(v) = matrix.MultiplyPoint3(positions.At<Vector3f>(v));
        if (normals.pointer != nullptr)
            normals.At<Vector3f>(v) = normalTransform(normals.At<Vector3f>(v));
        // Rewrites the first three floats, so the tangent's w keeps its value.
        if (tangents.pointer != nullptr)
            tangents.At<Vector3f>(v) = normalTransform(tangents.At<Vector3f>(v));
    }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_LocalAABB = source.m_LocalAABB;
    // The caches were built from the previous skin and positions.
    ClearSkinCaches();
    SetChannelsDirty(channels, true);
}

} // namespace Orvex

#pragma once

// The geometry asset: one vertex store, one buffer of 16-bit indices cut
// into submeshes (each with its topology, vertex range and bounds), local
// bounds, and the device vertex buffer built lazily from them. Components
// that use the mesh register as users and get "OnDidModifyMesh",
// "OnDidModifyMeshBounds" and "OnDidModifyMeshDelete". Physics reads it for
// mesh colliders through ICollisionMesh (MeshCollision.cpp).

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/core/object/NamedObject.h"
#include "engine/mesh/MeshCollisionCache.h"
#include "engine/mesh/MeshSkinData.h"
#include "engine/mesh/VertexData.h"
#include "engine/player/InstalledInterfaces.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class IntermediateRenderer;
class MessageIdentifier;
class VBO;
struct ColorRGBA32;
struct ColorRGBAf;
struct CompressedMesh;

enum MeshTopology
{
    kTopologyTriangles = 0,
    kTopologyTriangleStrip = 1,
    kTopologyQuads = 2,
    kTopologyLines = 3,
    kTopologyLineStrip = 4,
    kTopologyPoints = 5,
};

enum SetIndicesFlags
{
    kIndices16Bit = 1,
    kIndicesDirtyCollision = 4,
    kIndicesNoData = 8,
    kIndicesWholeMesh = 0x10,
    kIndicesNoBounds = 0x20,
};

struct SubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = kTopologyTriangles;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};

class Mesh : public NamedObject, public ICollisionMesh
{
    ORVEX_OBJECT_CLASS(Mesh, NamedObject, kMeshClassID)
public:
    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    bool ReleaseResources() override;
    bool QueryClassTrait() const override { return true; }

    // Data.
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask);
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                            const ChannelsLayout& channels);
    // Single stream, or position/normal/tangent apart from the rest for skinned or blended meshes.
    const StreamsLayout& GetStreamsLayout() const;
    const ChannelsLayout& GetChannelsLayout() const;
    // Lays the vertices out again after the skinned state changed.
    void RefreshVertexLayout();
    void InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask);
    void SetChannelsDirty(uint32_t vertexChannelMask, bool indicesChanged);
    bool SetIndices(const void* data, uint32_t count, uint32_t submesh, int topology, int flags);
    void SetSubMeshCount(uint32_t count, bool recalculateBounds);
    void RecalculateBounds();
    void RecalculateSubMeshBounds(uint32_t submesh);
    void RecalculateBoundsAndNotify();
    void SetBounds(const AABB& bounds);
    void UpdateSubMeshVertexRange(uint32_t submesh);
    void Clear(bool keepVertexLayout);

    // Script-facing channel operations (MeshScripting.cpp): refusals are
    // reported with the mesh as context and leave it unchanged.
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUV(int set, const Vector2f* coordinates, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    bool SetBoneWeights(const BoneInfluence* influences, uint32_t count);
    void SetBindposes(const Matrix4x4f* matrices, uint32_t count);
    void ExtractVertexArray(Vector3f* out) const;
    void ExtractUVArray(Vector2f* out, int set) const;
    void ExtractColorArray32(ColorRGBA32* out) const;
    void ExtractColorArray(ColorRGBAf* out) const;
    // Triangles of one submesh (strips and quads converted) appended to out.
    void AppendTriangles(std::vector<uint32_t>& out, uint32_t submesh) const;
    void GetTriangles(std::vector<uint32_t>& out) const;
    void GetTriangles(std::vector<uint32_t>& out, uint32_t submesh) const;
    void GetIndices(std::vector<uint32_t>& out, uint32_t submesh) const;
    bool SetIndicesFromInt32(const uint32_t* indices, uint32_t count, uint32_t submesh, int topology);
    void RecalculateNormals();
    void MarkDynamic() { m_IsDynamic = true; }
    // The owner's own copy of the mesh (made once, named "<name> Instance"); an empty or
    // missing mesh is taken over (or made) instead of copied.
    static Mesh* GetInstantiatedMesh(Mesh* mesh, Object& owner);
    void UploadMeshData(bool markNoLongerReadable);
    // A static batch's combined mesh: closed to scripts, its indices kept for the batch draws.
    void MarkStaticBatchCombined()
    {
        m_IsReadable = false;
        m_KeepIndices = true;
    }

    // Skinning.
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    const std::vector<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    void SetBoneNameHashes(const std::vector<uint32_t>& hashes, uint32_t rootHash);
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    bool HasSkin() const { return !m_Skin.empty(); }
    // BoneInfluence (4), BoneInfluence2 (2) or int32_t bone index (1) per vertex; null otherwise or unskinned.
    const void* GetBoneInfluences(int bonesPerVertex);
    int GetMaxBoneIndex();
    // One box per bind pose in that bone's space; empty boxes for bones nothing uses.
    const std::vector<BoxMinMax>& GetCachedBonesBounds();
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    // Refused (reported, false) when a frame or delta lies outside the mesh.
    bool SetBlendShapeData(const BlendShapeData& shapes);
    uint32_t GetBlendShapeChannelCount() const { return static_cast<uint32_t>(m_Shapes.channels.size()); }

    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t mode) { m_StreamCompression = mode; }
    int GetOwnerInstanceID() const { return m_Owner; }
    // Bit 4: colliders will want the triangle form, bit 2 the convex form (prepared when loaded).
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    void SetOwnerInstanceID(int owner) { m_Owner = owner; }

    // Queries.
    uint32_t GetSubMeshCount() const { return static_cast<uint32_t>(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(uint32_t index) const { return m_SubMeshes[index]; }
    uint32_t GetIndexCount() const { return static_cast<uint32_t>(m_IndexBuffer.size() / 2); }
    const uint16_t* GetSubMeshIndexPointer(uint32_t submesh) const;
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexDataForWriting() { return m_VertexData; }
    const AABB& GetBounds() const { return m_LocalAABB; }
    int GetPrimitiveCount() const override;
    uint32_t GetInternalMeshID() const { return m_InternalMeshID; }
    bool IsReadable() const override { return m_IsReadable; }
    bool HasVertexData() const { return m_VertexData.GetData() != nullptr; }

    // Device buffer; null for a mesh without indices.
    VBO* GetSharedVBO(uint32_t channelMask);
    // Fills a buffer that is not the mesh's own; false without indices.
    bool CopyToVBO(uint32_t channelMask, VBO& vbo);
    void UpdateVBO(uint32_t channelMask);
    void FillVertexBufferData(uint32_t channelMask, VertexBufferData& out);
    void FillIndexBufferData(IndexBufferData& out) const;

    // Users get the change messages; a user unlinks itself when it lets go.
    void AddObjectUser(Object& user);
    void RemoveObjectUser(Object& user);
    void NotifyObjectUsers(const MessageIdentifier& message);
    void AddIntermediateUser(IntermediateRenderer& user);
    void RemoveIntermediateUser(IntermediateRenderer& user);
    // Copies the source with positions, normals and tangents transformed.
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // The source's index buffer and submesh table; indices marked changed.
    void CopyIndexDataFrom(const Mesh& source);

    // ICollisionMesh: colliders are object users too, so they get "OnDidModifyMeshDelete".
    int GetCollisionMeshInstanceID() const override { return GetInstanceID(); }
    int GetCollisionVertexCount() const override { return static_cast<int>(GetVertexCount()); }
    void GetVertices(std::vector<Vector3f>& out) const override;
    int GetCollisionSubMeshCount() const override { return static_cast<int>(GetSubMeshCount()); }
    int GetSubMeshTopology(int subMesh) const override { return m_SubMeshes[subMesh].topology; }
    void GetSubMeshIndices(int subMesh, std::vector<std::uint32_t>& out) const override;
    void CleanTriangles(std::vector<std::uint32_t>& indices) const override;
    platform::physics::CollisionMesh* GetSharedCollisionMesh(bool convex) override;
    bool ForbidsSharedCollisionMesh() const override { return m_CollisionCache.IsDirty(); }
    void AddCollisionUser(Object& user) override { AddObjectUser(user); }
    void RemoveCollisionUser(Object& user) override { RemoveObjectUser(user); }

private:
    friend struct CompressedMesh;
    void ReleaseVBO();
    void ClearSkinCaches();
    void NotifyBoundsChanged();
    bool ChannelSetterAllowed(uint32_t count, const char* name);
    // Drops what a read file got wrong: ranges outside the index buffer, skin or shapes not matching the vertices.
    void ValidateAfterRead(const std::vector<SubMesh>& subMeshes);

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_InternalMeshID = 0;
    int32_t m_MeshUsageFlags = 0;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    std::vector<BoxMinMax> m_CachedBonesBounds;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_CachedSkin2;
    std::vector<int32_t> m_CachedSkin1;
    int m_MaxBoneIndex = -1;
    AABB m_LocalAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    MeshCollisionCache m_CollisionCache;
    std::vector<Object*> m_ObjectUsers;
    std::vector<IntermediateRenderer*> m_IntermediateUsers;
    int m_Owner = 0;
    VBO* m_VBO = nullptr;
    uint32_t m_ChannelsInVBO = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
};

} // namespace Orvex

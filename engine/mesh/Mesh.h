#pragma once

// The geometry asset: one vertex store, one buffer of 16-bit indices cut
// into submeshes (each with its topology, vertex range and bounds), local
// bounds, and the device vertex buffer built lazily from them. Components
// that use the mesh register as users and get "OnDidModifyMesh",
// "OnDidModifyMeshBounds" and "OnDidModifyMeshDelete". Physics reads it for
// mesh colliders through ICollisionMesh (MeshCollision.cpp).

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/geometry/BoxHelpers.h"
#include "engine/core/object/NamedObject.h"
#include "engine/mesh/MeshCollisionCache.h"
#include "engine/mesh/VertexData.h"
#include "engine/player/InstalledInterfaces.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class MessageIdentifier;
class VBO;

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
    void InitChannelsToDefault(uint32_t firstVertex, uint32_t count, uint32_t channelMask);
    void SetChannelsDirty(uint32_t vertexChannelMask, bool indicesChanged);
    bool SetIndices(const void* data, uint32_t count, uint32_t submesh, int topology, int flags);
    void SetSubMeshCount(uint32_t count, bool recalculateBounds);
    void RecalculateBounds();
    void RecalculateSubMeshBounds(uint32_t submesh);
    void RecalculateBoundsAndNotify();
    void SetBounds(const AABB& bounds);
    void UpdateSubMeshVertexRange(uint32_t submesh);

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
    void UpdateVBO(uint32_t channelMask);
    void FillVertexBufferData(uint32_t channelMask, VertexBufferData& out);
    void FillIndexBufferData(IndexBufferData& out) const;

    // Users get the change messages; a user unlinks itself when it lets go.
    void AddObjectUser(Object& user);
    void RemoveObjectUser(Object& user);
    void NotifyObjectUsers(const MessageIdentifier& message);
    // Copies the source with positions, normals and tangents transformed.
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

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
    void ReleaseVBO();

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
    AABB m_LocalAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    MeshCollisionCache m_CollisionCache;
    std::vector<Object*> m_ObjectUsers;
    VBO* m_VBO = nullptr;
    uint32_t m_ChannelsInVBO = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
};

} // namespace Orvex

/*
 * Copies a text mesh's vertices and indices into an engine Mesh and hands that to a mesh renderer.
 * The Mesh is created on first use, found again through the map in OwnMeshes and refilled on later
 * calls. ReleaseTextMeshMesh has to run before a text mesh's address is reused, or a new one there
 * would inherit the old entry.
 */
#include "engine/mesh/TextMeshRendering.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/text/TextMesh.h"

#include <unordered_map>

namespace Orvex
{
namespace
{
// Text mesh -> its Mesh's instance ID. The text mesh by address (its ID is
// gone by the time its destructor runs), the Mesh by ID: at engine shutdown
// the meshes may be destroyed before their text meshes.
std::unordered_map<const TextMesh*, int>& OwnMeshes()
{
    static std::unordered_map<const TextMesh*, int> meshes;
    return meshes;
}

// If the stored ID no longer leads to a Mesh, a new one is created and overwrites the stale entry.
Mesh* ProduceOwnMesh(const TextMesh& textMesh)
{
    if (Mesh* existing = FindTextMeshMesh(textMesh))
        return existing;
    Mesh* mesh = ProduceObject<Mesh>(kMemGeometry);
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    mesh->SetHideFlags(kHideFlagsEngineInternal);
    OwnMeshes()[&textMesh] = mesh->GetInstanceID();
    return mesh;
}

void CopyText(const TextMeshData& text, Mesh& mesh)
{
    const uint32_t count = static_cast<uint32_t>(text.vertices.size());
    mesh.ResizeVertices(count, kChannelMaskPosition | kChannelMaskColor | kChannelMaskUV0);
    const VertexData& data = mesh.GetVertexData();
    // Taken after the resize, because the iterators point into the newly sized vertex storage.
    const StrideIterator positions = data.GetChannelIterator(kShaderChannelVertex);
    const StrideIterator colors = data.GetChannelIterator(kShaderChannelColor);
    const StrideIterator uvs = data.GetChannelIterator(kShaderChannelTexCoord0);
    for (uint32_t i = 0; i < count; ++i)
    {
        positions.At<Vector3f>(i) = text.vertices[i].position;
        colors.At<ColorRGBA32>(i) = text.vertices[i].color;
        uvs.At<Vector2f>(i) = text.vertices[i].uv;
    }
    mesh.SetChannelsDirty(kChannelMaskAll, false);

    const uint32_t subMeshes = static_cast<uint32_t>(text.subMeshes.size());
    // Empty text still keeps one submesh, given zero indices, so triangles of the previous text
    // don't remain.
    mesh.SetSubMeshCount(std::max(subMeshes, 1u), false);
    if (subMeshes == 0)
        mesh.SetIndices(nullptr, 0, 0, kTopologyTriangles, kIndices16Bit);
    for (uint32_t s = 0; s < subMeshes; ++s)
    {
        const std::vector<uint16_t>& indices = text.subMeshes[s];
        mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), s, kTopologyTriangles, kIndices16Bit);
    }
    mesh.SetBounds(text.bounds);
}
} // namespace

Mesh* FindTextMeshMesh(const TextMesh& textMesh)
{
    auto found = OwnMeshes().find(&textMesh);
    if (found == OwnMeshes().end())
        return nullptr;
    // The Mesh may be gone already, so the ID is looked up each time and the class checked before
    // the cast.
    Object* object = InstanceIDToObject(found->second);
    return object != nullptr && object->IsDerivedFrom(kMeshClassID) ? static_cast<Mesh*>(object) : nullptr;
}

void SetTextMeshOnRenderer(Component& meshRenderer, TextMesh& textMesh)
{
    // Other components are ignored before any Mesh is created.
    if (!meshRenderer.IsDerivedFrom(kMeshRendererClassID))
        return;
    Mesh* mesh = ProduceOwnMesh(textMesh);
    CopyText(textMesh.GetMesh(), *mesh);
    static_cast<MeshRenderer&>(meshRenderer).SetSharedMesh(mesh);
}

void ReleaseTextMeshMesh(TextMesh& textMesh)
{
    // Looked up before the erase, since the search goes through that entry. The entry goes even if
    // the Mesh was destroyed earlier.
    Mesh* mesh = FindTextMeshMesh(textMesh);
    OwnMeshes().erase(&textMesh);
    if (mesh != nullptr)
        DestroySingleObject(mesh);
}

} // namespace Orvex

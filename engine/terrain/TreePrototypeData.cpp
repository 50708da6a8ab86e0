/*
 * Turns each prototype's prefab into the record that tree rendering reads, with its own copies of
 * the materials. A refresh discards the old records, fills a new one per prototype and then
 * notifies the terrain's users. Filling checks the prefab, mesh and materials in turn; a failed
 * check logs a message and leaves the record without materials, which the imposter atlas takes as
 * nothing to draw.
 */
#include "engine/base/Log.h"
#include "engine/core/scene/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Renderer.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{

// Destroys the copies and nulls the entries, but keeps the vector's length.
void DestroyAll(std::vector<Material*>& materials)
{
    for (Material*& material : materials)
        if (material != nullptr)
        {
            DestroySingleObject(material);
            material = nullptr;
        }
}
} // namespace

TreePrototypeData::~TreePrototypeData()
{
    DestroyAll(billboardMaterials);
    DestroyAll(materials);
}

// The arrays must already be sized, as Set does; an index outside them is ignored and answers
// true. On false both copies are still stored, and the billboard one keeps the source material's
// shader.
bool TreePrototypeData::SetMaterial(int index, Material& material)
{
    if (index < 0 || index >= static_cast<int>(materials.size()))
        return true;
    static const FastPropertyName color("_Color"), cutoff("_Cutoff");
    colors[index] = material.HasProperty(color) ? material.GetColor(color) : ColorRGBAf{1, 1, 1, 1};
    // A cutoff of 0.25 gives 2 and one of 0.5 gives 1, the same as a material without the
    // property.
    inverseAlphaCutoff[index] = material.HasProperty(cutoff) ? 0.5f / material.GetFloat(cutoff) : 1.0f;
    // The entry owns its copy, so setting a material again must first destroy the previous one.
    if (materials[index] != nullptr)
        DestroySingleObject(materials[index]);
    materials[index] = Material::CreateMaterialCopy(material, kTerrainOwnedHideFlags);
    if (billboardMaterials[index] != nullptr)
        DestroySingleObject(billboardMaterials[index]);
    billboardMaterials[index] = Material::CreateMaterialCopy(material, kTerrainOwnedHideFlags);
    Shader* shader = billboardMaterials[index]->GetShader();
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (billboard == nullptr)
        return false;
    billboardMaterials[index]->SetShader(billboard);
    return true;
}

// Call it on a fresh record, as RefreshPrototypes does: the assign calls below overwrite material
// pointers without destroying what they point to.
void TreePrototypeData::Set(const TreePrototype& prototype, float bend, TerrainData* terrain)
{
    prefab = prototype.prefab;
    GameObject* object = prefab.Get();
    if (object == nullptr)
    {
        ErrorStringObject(LogFormat("A tree couldn't be loaded because the prefab is missing.\nPlease select any "
                                    "instance of the %s asset in a scene and make it reference only tree prefabs "
                                    "that exist.",
                                    terrain != nullptr ? terrain->GetName() : "")
                              .c_str(),
                          terrain != nullptr ? terrain->GetInstanceID() : 0);
        return;
    }
    auto* filter = static_cast<MeshFilter*>(object->QueryComponentDerivedFrom(kMeshFilterClassID));
    auto* renderer = static_cast<Renderer*>(object->QueryComponentDerivedFrom(kRendererClassID));
    const std::string name = object->GetName();
    Mesh* prefabMesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (prefabMesh == nullptr || renderer == nullptr)
    {
        WarningStringObject(
            ("The tree " + name + " couldn't be instanced because the prefab contains no valid mesh renderer").c_str(),
            object->GetInstanceID());
        return;
    }
    mesh = prefabMesh;
    const int count = renderer->GetMaterialCount();
    // All materials are checked before any is copied, so one missing material leaves the arrays
    // empty, not half filled.
    for (int i = 0; i < count; ++i)
        if (static_cast<Material*>(renderer->GetMaterial(i)) == nullptr)
        {
            WarningStringObject(
                ("The tree " + name + " couldn't be instanced because one of the materials is missing").c_str(),
                object->GetInstanceID());
            return;
        }
    inverseAlphaCutoff.assign(count, 1.0f);
    materials.assign(count, nullptr);
    colors.assign(count, ColorRGBAf{1, 1, 1, 1});
    billboardMaterials.assign(count, nullptr);
    // A missing billboard shader brings just a warning; the prototype stays usable and its size is
    // still computed.
    for (int i = 0; i < count; ++i)
        if (!SetMaterial(i, *static_cast<Material*>(renderer->GetMaterial(i))))
            WarningStringObject(("The tree " + name +
                                 " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will "
                                 "not work correctly.")
                                    .c_str(),
                                object->GetInstanceID());
    bounds = prefabMesh->GetBounds();
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    // Extents are half sizes, so a centre at y 4 with extent 5 gives height 10 and top 9.
    height = 2.0f * e.y;
    top = c.y + e.y;
    // Measures the farthest side from the prefab's vertical axis, not from the centre of the
    // bounds, so an off-centre crown widens the billboard. With x centre 1, x extent 3 and a
    // smaller reach in z, the sides lie at -2 and 4; reach is 4 and width 7.6.
    const float reach = std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z),
                                  std::fabs(c.z + e.z)});
    width = 1.9f * reach;
    aspect = width / height;
    bendFactor = bend;
}

TreeDatabase::~TreeDatabase() = default;

void TreeDatabase::RefreshPrototypes()
{
    // Destroys the old records and their material copies, so pointers to them must not be kept
    // across a refresh.
    m_PrototypeData.clear();
    for (const TreePrototype& prototype : m_Prototypes)
    {
        // A record is added even when Set fails, which keeps record i matched to prototype i for
        // the instances' indices.
        m_PrototypeData.push_back(std::make_unique<TreePrototypeData>());
        m_PrototypeData.back()->Set(prototype, prototype.bendFactor, m_Owner);
    }
    // Users are told last, when all the new records are in place.
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainChangedFlushEverything);
}

} // namespace Orvex

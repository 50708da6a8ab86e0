/*
 * Builds packages, textures and materials for the tests and destroys them together. Each object
 * made by a New method goes into m_Objects, which TearDown empties, so tests must not destroy
 * these objects themselves. Textures and the package have to exist before the material, because
 * NewMaterial stores their instance IDs and resolves them at once.
 */
#include "engine/shaders/procedural/objects/tests/ProceduralTestSupport.h"

#include <algorithm>

namespace Orvex::procedural_test
{
void ProceduralObjectsTest::TearDown()
{
    // Materials first: textures look their material up while they go.
    std::stable_partition(m_Objects.begin(), m_Objects.end(),
                          [](Object* object) { return object->GetClassID() == kProceduralMaterialClassID; });
    // Cached pointers are dropped before anything is destroyed, so no texture is left pointing at
    // a material that went before it.
    for (Object* object : m_Objects)
    {
        if (object->GetClassID() == kProceduralTextureClassID)
            static_cast<ProceduralTexture*>(object)->SetCachedMaterial(nullptr);
    }
    for (Object* object : m_Objects)
        DestroySingleObject(object);
    m_Objects.clear();
}

SubstanceArchive* ProceduralObjectsTest::NewPackage()
{
    SubstanceArchive* package = SubstanceArchive::Create({0x53, 0x42, 0x53, 0x41});
    m_Objects.push_back(package);
    return package;
}

ProceduralTexture* ProceduralObjectsTest::NewTexture(uint32_t packageID, int format)
{
    ProceduralTexture* texture = ProceduralTexture::Create(kAwakeCreatedOrCloned);
    // The package identifier is the upper half of the UID: 1 becomes 0x0000000100000000.
    texture->m_SubstanceTextureUID = uint64_t(packageID) << 32;
    texture->m_Format = format;
    // Has to follow the format assignment, from which it derives the texture format.
    texture->UpdateTextureFormat();
    m_Objects.push_back(texture);
    return texture;
}

ProceduralMaterial* ProceduralObjectsTest::NewMaterial(SubstanceArchive* package,
                                                       const std::vector<ProceduralTexture*>& textures,
                                                       const std::string& prototype)
{
    ProceduralMaterial* material = ProceduralMaterial::Create(kAwakeCreatedOrCloned);
    m_Objects.push_back(material);
    // Instance ID 0 stands for no package.
    material->m_SubstancePackage = PPtr<SubstanceArchive>::FromInstanceID(package ? package->GetInstanceID() : 0);
    for (ProceduralTexture* texture : textures)
        material->m_Textures.push_back(PPtr<ProceduralTexture>::FromInstanceID(texture->GetInstanceID()));
    material->m_PrototypeName = prototype;
    // Cleared before resolving, so that a broken mark found later comes from ResolveReferences.
    material->m_Flags = 0;
    material->ResolveReferences(false);
    return material;
}

// Fields not set here keep their defaults, and the input belongs to no material until a test adds
// it.
SubstanceInput ProceduralObjectsTest::MakeInput(const std::string& name, int internalType, uint32_t identifier)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.internalIdentifier = identifier;
    return input;
}

} // namespace Orvex::procedural_test

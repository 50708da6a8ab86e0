/*
 * Turns a fixed list of names, classes and local IDs into a table sorted by name and class, and
 * answers lookups in it by binary search. Initialize has to run before a lookup can find anything;
 * the object behind a row is fetched through its instance ID only when it is asked for.
 * GetResource and FindOptionalResource share Lookup and differ only in whether a listed resource
 * that yields no object is logged.
 */
#include "engine/serialize/assets/BuiltinResources.h"

#include "engine/base/Log.h"
#include "engine/core/object/Object.h"
#include "engine/serialize/persistent/PersistentManager.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
struct BuiltinResource
{
    int localID;
    const char* name;
    // Kept as text here and turned into a class ID by Initialize, so it must be spelled as
    // StringToClassID knows the class.
    const char* className;
};

// In the order the table is filled; sorted by name and class afterwards.
const BuiltinResource kBuiltinResources[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

// Orders by name, then by class ID, since a name alone is not unique: "Arial.ttf" is listed as a
// Material, a Font and a Texture2D. The sort and the search both go through this function; if
// their orders differed, the binary search would miss rows that are there.
bool EntryLess(const BuiltinResourceEntry& entry, const char* name, int classID)
{
    const int order = std::strcmp(entry.name, name);
    return order != 0 ? order < 0 : entry.classID < classID;
}
} // namespace

void BuiltinResourceManager::Initialize()
{
    m_ResourceFile = kResourceFile;
    // Emptied first, so a repeated call replaces the rows instead of doubling them.
    m_Entries.clear();
    ++m_Generation;
    for (const BuiltinResource& resource : kBuiltinResources)
    {
        const int instanceID = GetPersistentManager().GetInstanceIDForPath(m_ResourceFile, resource.localID);
        // The entry keeps the pointer to the name, not a copy; that holds because the names are
        // string literals, which live as long as the program.
        m_Entries.push_back({resource.name, Object::StringToClassID(resource.className), resource.localID, instanceID});
    }
    std::sort(m_Entries.begin(), m_Entries.end(),
              [](const BuiltinResourceEntry& a, const BuiltinResourceEntry& b)
              { return EntryLess(a, b.name, b.classID); });
}

// A name and class that are not in the table give null without a log entry; the error is kept for
// rows that are listed but whose object is missing or of another class.
Object* BuiltinResourceManager::GetResource(int classID, const char* name) const
{
    bool listed = false;
    if (Object* object = Lookup(classID, name, listed))
        return object;
    if (listed)
        ErrorString((std::string("The resource ") + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}

Object* BuiltinResourceManager::FindOptionalResource(int classID, const char* name) const
{
    bool listed = false;
    return Lookup(classID, name, listed);
}

// Null has two meanings, told apart by `listed`: false when no row matches, true when the row
// exists but its object could not be had.
Object* BuiltinResourceManager::Lookup(int classID, const char* name, bool& listed) const
{
    // The 0 only fills the value parameter lower_bound requires; the comparison ignores it and
    // takes the name and class from the capture.
    auto found =
        std::lower_bound(m_Entries.begin(), m_Entries.end(), 0,
                         [&](const BuiltinResourceEntry& entry, int) { return EntryLess(entry, name, classID); });
    // The search stops at the first row not less than the key, which can be the end or a different
    // resource. Asking for "Cube.fbx" as a Shader, for example, lands on some other row, and the
    // comparison of class and name turns it down.
    listed = found != m_Entries.end() && found->classID == classID && std::strcmp(found->name, name) == 0;
    if (!listed)
        return nullptr;
    Object* object = InstanceIDToObject(found->instanceID);
    // The class is checked on the object itself, as GetBuiltinResource casts the result to T
    // without a check of its own.
    return object != nullptr && object->IsDerivedFrom(classID) ? object : nullptr;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    // Built on the first call with an empty table, so lookups find nothing until
    // InitializeBuiltinResources has run.
    static BuiltinResourceManager manager;
    return manager;
}

void InitializeBuiltinResources()
{
    GetBuiltinResourceManager().Initialize();
}

} // namespace Orvex

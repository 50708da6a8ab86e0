/*
 * Tests two lookups against data files the tests write themselves: built-in resources by exact
 * name and class, and the path and dependency tables a ResourceManager reads from its file. Each
 * test writes its description, looks objects up, checks what was or was not loaded, and destroys
 * the objects at the end because the persistent manager is shared by the whole test process.
 */
#include "engine/base/Files.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "engine/serialize/assets/tests/AssetsTestSupport.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace assetstest;

namespace
{
// The first three objects answer to one resource name, Arial.ttf, and differ by class. Object
// 10202 sits where the table expects the Cube.fbx mesh but is a texture, and nothing is written
// for Sphere.fbx, which gives the two ways a listed resource can fail to load.
const char kDefaultResources[] = R"(
file "Library/orvex default resources"
object 10100 Material
  m_Name = "Arial Material"
object 10102 Font
  m_Name = "Arial Font"
object 10103 Texture2D
  m_Name = "Arial Texture"
object 10202 Texture2D
  m_Name = "Not a mesh"
)";
} // namespace

TEST(BuiltinResources, FoundByExactNameAndClass)
{
    WriteTestFiles(kDefaultResources);
    InitializeBuiltinResources();
    const BuiltinResourceManager& builtins = GetBuiltinResourceManager();
    ASSERT_EQ(builtins.GetEntries().size(), 70u);
    // Entries are ordered by name and then by class ID, so the several Arial.ttf entries stand
    // side by side and a name and class pair has one place in the order.
    EXPECT_TRUE(std::is_sorted(builtins.GetEntries().begin(), builtins.GetEntries().end(),
                               [](const BuiltinResourceEntry& a, const BuiltinResourceEntry& b)
                               {
                                   const int order = std::strcmp(a.name, b.name);
                                   return order != 0 ? order < 0 : a.classID < b.classID;
                               }));

    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    Font* font = GetBuiltinResource<Font>("Arial.ttf");
    Material* material = GetBuiltinResource<Material>("Arial.ttf");
    Texture2D* texture = GetBuiltinResource<Texture2D>("Arial.ttf");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial Font");
    EXPECT_STREQ(material->GetName(), "Arial Material");
    EXPECT_STREQ(texture->GetName(), "Arial Texture");
    EXPECT_EQ(GetBuiltinResource<Font>("Arial.ttf"), font) << "loaded once";
    EXPECT_EQ(GetBuiltinResource<Shader>("Arial.ttf"), nullptr);
    EXPECT_EQ(GetBuiltinResource<Font>("arial.ttf"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(log.Entries().size(), 0u) << "unknown pairs are not reported";

    // Unlike the pairs above, these two are in the table, so each failed load returns null and
    // also logs one message, in the order of the calls.
    EXPECT_EQ(GetBuiltinResource<Mesh>("Cube.fbx"), nullptr) << "the file holds a texture there";
    EXPECT_EQ(GetBuiltinResource<Mesh>("Sphere.fbx"), nullptr) << "the file holds nothing there";
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "The resource Cube.fbx could not be loaded from the resource file!");
    EXPECT_EQ(log.Entries()[1].message, "The resource Sphere.fbx could not be loaded from the resource file!");

    for (Object* object : {static_cast<Object*>(font), static_cast<Object*>(material), static_cast<Object*>(texture)})
        DestroySingleObject(object);
    // The failed Cube.fbx request may have left the texture in memory, so it is looked up without
    // loading and destroyed only if present.
    if (Object* notAMesh = InstanceIDToObjectNoLoad(
            GetPersistentManager().GetInstanceIDForPath(BuiltinResourceManager::kResourceFile, 10202)))
        DestroySingleObject(notAMesh);
}

TEST(ResourceManager, PathsAndDependenciesReadFromAFile)
{
    // Dependencies stored out of order, with a cycle between the two materials.
    WriteTestFiles(R"(
file "globalgamemanagers"
object 1 ResourceManager
  m_Container = []
  m_Container[0].first = "cars/red"
  m_Container[0].second = ref "resources.assets" 1
  m_Container[1].first = "cars/red"
  m_Container[1].second = ref "resources.assets" 4
  m_Container[2].first = "tracks/oval"
  m_Container[2].second = ref "resources.assets" 2
  m_DependentAssets = []
  m_DependentAssets[0].m_Object = ref "resources.assets" 3
  m_DependentAssets[0].m_Dependencies = [ref "resources.assets" 2]
  m_DependentAssets[1].m_Object = ref "resources.assets" 1
  m_DependentAssets[1].m_Dependencies = [ref "resources.assets" 2]
  m_DependentAssets[2].m_Object = ref "resources.assets" 2
  m_DependentAssets[2].m_Dependencies = [ref "resources.assets" 3]
file "resources.assets"
object 1 Material
  m_Name = "Red"
object 2 Material
  m_Name = "Oval"
object 3 Material
  m_Name = "Kerb"
object 4 Texture2D
  m_Name = "RedTexture"
)");
    const int managerID = GetPersistentManager().GetInstanceIDForPath("globalgamemanagers", 1);
    auto* manager = static_cast<ResourceManager*>(InstanceIDToObject(managerID));
    ASSERT_NE(manager, nullptr);
    const int red = GetPersistentManager().GetInstanceIDForPath("resources.assets", 1);
    const int oval = GetPersistentManager().GetInstanceIDForPath("resources.assets", 2);
    const int kerb = GetPersistentManager().GetInstanceIDForPath("resources.assets", 3);

    ASSERT_EQ(manager->GetContainer().entries.size(), 3u);
    // Case is ignored for the path: Cars/RED finds both cars/red entries, objects 1 and 4, with
    // object 1 first as in the file.
    auto range = manager->FindByPath("Cars/RED");
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second.GetInstanceID(), red) << "equal keys keep their stored order";
    EXPECT_EQ(manager->FindByPath("tracks").first, manager->FindByPath("tracks").second) << "no prefix matching";

    for (const ResourceManager_Dependency& dependency : manager->GetDependentAssets())
        EXPECT_FALSE(dependency.m_Dependencies.empty());
    // The file lists the dependents as objects 3, 1, 2; after reading they must ascend by instance
    // ID.
    EXPECT_TRUE(std::is_sorted(manager->GetDependentAssets().begin(), manager->GetDependentAssets().end(),
                               [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b)
                               { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); }));
    // Reading the manager resolved its references to IDs without loading the targets, so the
    // checks after the preload show its effect alone.
    EXPECT_EQ(InstanceIDToObjectNoLoad(oval), nullptr);
    // Red needs object 2 and object 2 needs object 3, which points back to 2. The walk has to load
    // 2 and 3 and then stop at the repeated 2 instead of circling.
    manager->PreloadDependencies(red);
    EXPECT_NE(InstanceIDToObjectNoLoad(oval), nullptr);
    EXPECT_NE(InstanceIDToObjectNoLoad(kerb), nullptr) << "depth first through the cycle";
    EXPECT_EQ(InstanceIDToObjectNoLoad(red), nullptr) << "the object itself is not loaded";

    // Red and the texture stay out of this list because they were never loaded.
    for (int id : {managerID, oval, kerb})
        DestroySingleObject(InstanceIDToObjectNoLoad(id));
}

} // namespace Orvex

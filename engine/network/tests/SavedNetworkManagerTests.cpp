/*
 * Checks the saved form of NetworkManager and what loading it does to the running module.
 * SavedFields writes bytes in the manager's layout without going through its setters; the tests
 * read them into a manager and compare fields, or write the manager again and compare bytes. The
 * fixture goes further and awakens the manager it has read, after which the module hands out that
 * one, and prefabs are found through its saved map. The manager's fields are read before it is
 * awakened.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/NetworkPrefabs.h"
#include "engine/network/NetworkView.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/TypeTree.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
using engine_test::AddNew;
using engine_test::NewGameObject;

// The manager's saved fields as another writer (the data builder) lays them
// out, so a file can hold values the manager's setters refuse.
struct SavedFields
{
    int debugLevel = 0;
    float sendRate = 15.0f;
    NetworkPrefabMap prefabs;

    static const char* GetTypeString() { return "NetworkManager"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The order of these calls is the order of the bytes. It has to match the manager's own,
        // or its fields would be read from the wrong places and the byte comparison below would
        // fail.
        transfer.Transfer(debugLevel, "m_DebugLevel");
        transfer.Transfer(sendRate, "m_Sendrate");
        transfer.Transfer(prefabs, "m_AssetToPrefab");
    }
};

// The cursor must be completed before the bytes are handed out. A failure is reported with
// EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
std::vector<uint8_t> WriteBytes(SavedFields& fields)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    transfer.Transfer(fields, "Base");
    EXPECT_TRUE(transfer.GetCursor().Complete());
    return bytes;
}

// Uses the manager's own transfer, so comparing the two overloads' results sets its layout against
// the one in SavedFields.
std::vector<uint8_t> WriteBytes(NetworkManager& manager)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(manager, bytes);
    return bytes;
}

// Words left out are zero: Guid(9) is {9, 0, 0, 0}.
NetworkPrefabGUID Guid(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0)
{
    NetworkPrefabGUID guid;
    guid.data[0] = a;
    guid.data[1] = b;
    guid.data[2] = c;
    guid.data[3] = d;
    return guid;
}

TEST(SavedNetworkManager, SavedFormNamesItsFieldsAndTypes)
{
    NetworkManager manager;
    TypeTree tree;
    GenerateTypeTree(manager, tree);
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "NetworkManager");
    struct Field
    {
        const char* path;
        const char* type;
    };
    for (const Field& f : {Field{"m_DebugLevel", "int"}, Field{"m_Sendrate", "float"}, Field{"m_AssetToPrefab", "map"}})
    {
        const TypeTree* node = tree.FindChildByPath(f.path);
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(std::string(node->m_Type.c_str()), f.type) << f.path;
    }
    const TypeTree* map = tree.FindChildByPath("m_AssetToPrefab");
    ASSERT_NE(map, nullptr);
    // The map node wraps one array node, whose children describe the size and a single element.
    // The pair is described there even though no entry was added to this manager.
    const TypeTree& array = map->m_Children.front();
    ASSERT_EQ(array.m_Children.size(), 2u); // size, data
    const TypeTree& pair = array.m_Children.back();
    EXPECT_EQ(std::string(pair.m_Type.c_str()), "pair");
    ASSERT_EQ(pair.m_Children.size(), 2u);
    EXPECT_EQ(std::string(pair.m_Children.front().m_Type.c_str()), "GUID");
    EXPECT_EQ(pair.m_Children.front().m_Children.size(), 4u);
    EXPECT_EQ(std::string(pair.m_Children.front().m_Children.back().m_Name.c_str()), "data[3]");
    EXPECT_EQ(std::string(pair.m_Children.back().m_Type.c_str()), "PPtr<GameObject>");
}

TEST(SavedNetworkManager, SettingsAndPrefabMapComeBackFromTheirBytes)
{
    GameObject& ship = NewGameObject("Ship", nullptr, false);
    GameObject& buoy = NewGameObject("Buoy", nullptr, false);
    SavedFields saved;
    saved.debugLevel = 2;
    saved.sendRate = 30.0f;
    saved.prefabs.entries = {{Guid(1, 2, 3, 4), PPtr<GameObject>(&ship)}, {Guid(9), PPtr<GameObject>(&buoy)}};

    NetworkManager loaded;
    ReadObjectFromVector(loaded, WriteBytes(saved));
    EXPECT_EQ(loaded.GetDebugLevel(), 2);
    EXPECT_EQ(loaded.GetSendRate(), 30.0f);
    // Entries come back in the order they were written, ship before buoy, and the last word of the
    // first GUID, 4, shows that the words kept theirs.
    const auto& entries = loaded.GetSavedPrefabs().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first.data[3], 4u);
    EXPECT_EQ(entries[0].second.GetInstanceID(), ship.GetInstanceID());
    EXPECT_EQ(entries[1].second.GetInstanceID(), buoy.GetInstanceID());
    // Writing the loaded manager gives the same bytes.
    EXPECT_EQ(WriteBytes(loaded), WriteBytes(saved));

    engine_test::DestroyHierarchy(ship);
    engine_test::DestroyHierarchy(buoy);
}

// The module started, a prefab with one network view, and a manager produced
// as the player's loading does.
class LoadedNetworkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartNetworkModule();
        m_Prefab = &NewGameObject("Cube", nullptr, false);
        AddNew<NetworkView>(*m_Prefab);
    }
    // The clone goes first because it is found through the prefabs, which are no longer handed out
    // once the loaded manager is gone. The module is shut down last.
    void TearDown() override
    {
        if (NetworkPrefabs* prefabs = GetNetworkPrefabsIfExists())
            if (auto* clone = static_cast<GameObject*>(prefabs->GetLastInstantiated()))
                engine_test::DestroyHierarchy(*clone);
        if (m_Loaded != nullptr)
            DestroySingleObject(m_Loaded);
        engine_test::DestroyHierarchy(*m_Prefab);
        ShutdownNetworkModule();
    }

    // Goes through bytes so that a test can load a rate the setter would refuse. Each call
    // overwrites m_Loaded without destroying what it pointed to, so a caller that loads twice must
    // destroy the first manager itself.
    NetworkManager& Load(float sendRate)
    {
        SavedFields saved;
        saved.debugLevel = 1;
        saved.sendRate = sendRate;
        saved.prefabs.entries = {{Guid(7, 0, 0, 1), PPtr<GameObject>(m_Prefab)}};
        m_Loaded = ProduceObject<NetworkManager>(kMemNetwork);
        ReadObjectFromVector(*m_Loaded, WriteBytes(saved));
        m_Loaded->AwakeAfterLoad(kAwakeFromFile);
        return *m_Loaded;
    }

    GameObject* m_Prefab = nullptr;
    NetworkManager* m_Loaded = nullptr;
};

TEST_F(LoadedNetworkManagerTest, LoadedManagerTakesOverAndInstantiatesFromItsSavedMap)
{
    // The started module already has a manager, so the next check shows a replacement and not the
    // filling of an empty place.
    ASSERT_NE(GetNetworkManagerIfExists(), nullptr);
    NetworkManager& loaded = Load(20.0f);
    ASSERT_EQ(GetNetworkManagerIfExists(), &loaded);
    EXPECT_EQ(loaded.GetSendRate(), 20.0f);
    EXPECT_EQ(loaded.GetDebugLevel(), 1);
    NetworkPrefabs* prefabs = GetNetworkPrefabsIfExists();
    ASSERT_NE(prefabs, nullptr);
    EXPECT_EQ(prefabs->FindPrefab({7, 0, 0, 1}), m_Prefab);

    ASSERT_TRUE(loaded.InitializeServer(4, 0));
    const uint32_t guid[4] = {7, 0, 0, 1};
    const float position[3] = {4, 5, 6}, rotation[4] = {0, 0, 0, 1};
    // One view ID is passed for the prefab's one network view. The GUID {7, 0, 0, 1} is the key
    // Load saved for m_Prefab, and the clone's y of 5 below comes from the position given here.
    ASSERT_TRUE(loaded.NetworkInstantiate(guid, 255, position, rotation, {loaded.AllocateViewID()}, 0));
    auto* clone = static_cast<GameObject*>(prefabs->GetLastInstantiated());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->QueryComponent<Transform>()->GetPosition().y, 5.0f);
    loaded.Disconnect(0, true);

    // Once the loaded manager is gone the module hands out none.
    DestroySingleObject(m_Loaded);
    // Cleared so that TearDown does not destroy the manager a second time.
    m_Loaded = nullptr;
    // The manager the module started with does not come back into its place.
    EXPECT_EQ(GetNetworkManagerIfExists(), nullptr);
    EXPECT_EQ(GetNetworkPrefabsIfExists(), nullptr);
}

TEST_F(LoadedNetworkManagerTest, ASavedSendRateThatIsNotPositiveFallsBackToFifteen)
{
    // Capturing starts before Load, since the message is logged while the manager loads.
    engine_test::ConsoleCapture console;
    NetworkManager& loaded = Load(0.0f);
    EXPECT_EQ(loaded.GetSendRate(), 15.0f);
    EXPECT_NE(console.Text().find("Invalid network send rate"), std::string::npos) << console.Text();
    // NaN needs its own case: every ordered comparison with it is false, so a test for rate <= 0
    // would let it through, where !(rate > 0) catches it.
    for (float rate : {-1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        // Makes room for the next Load; the manager from the last round is left to TearDown.
        DestroySingleObject(m_Loaded);
        EXPECT_EQ(Load(rate).GetSendRate(), 15.0f) << rate;
    }
}

} // namespace
} // namespace Orvex

/*
 * Writes settings objects, components, transforms and game objects to byte vectors, reads them
 * back, and checks both the words in the stream and the state that arrives. The same fields are
 * also walked for other ends: to build a type tree, to renumber references and to collect linked
 * objects. Many checks rest on the field order of TestSettings (count, speed, title, enabled,
 * targets, next, owner), so a field added or moved there shifts byte offsets and the golden text.
 * The fixture destroys what is registered in m_Created; the tests destroy their game objects and
 * unregistered copies themselves.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/tests/TransferChecks.h"
#include "engine/core/tests/support/CoreTestSupport.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex
{
namespace
{
class SerializeTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so registered objects do not outlive their test. An object
    // listed in m_Created must not also be destroyed by the test body, or it would be destroyed
    // twice.
    void TearDown() override
    {
        for (Object* object : m_Created)
            DestroySingleObject(object);
    }
    TestSettings& NewSettings()
    {
        auto* settings = ProduceObject<TestSettings>();
        m_Created.push_back(settings);
        return *settings;
    }
    std::vector<Object*> m_Created;
};

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The value is
// taken in the machine's byte order. There is no bounds check: offset + 4 must not exceed
// bytes.size().
std::int32_t ReadInt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Records each reference it is asked about, in call order, and answers with an ID 1000 lower, so
// -22 becomes -1022. Null stays 0, otherwise an empty reference would come back naming object
// -1000.
struct Renumber : GenerateIDFunctor
{
    int GenerateInstanceID(int instanceID, int metaFlags) override
    {
        visits.emplace_back(instanceID, metaFlags);
        return instanceID == 0 ? 0 : instanceID - 1000;
    }
    std::vector<std::pair<int, int>> visits;
};
} // namespace

TEST_F(SerializeTest, GoldenTypeTreeOfASettingsClass)
{
    TypeTree tree;
    GenerateTypeTree(NewSettings(), tree);
    // The index counts nodes depth first, parents before children. A node holding an array has
    // size -1, and so has the root above it, while a PPtr is 4 + 4 = 8 bytes. Bit 0x40 marks
    // m_Targets and m_Next but not the lazy m_Owner. Sizes leave out padding: m_Enabled counts 1
    // byte here though it takes 4 in the stream.
    EXPECT_EQ(DumpTypeTree(tree), "TestSettings Base size:-1 index:0 array:0 version:2 flags:0x8000\n"
                                  "  int m_Count size:4 index:1 array:0 version:1 flags:0x0\n"
                                  "  float m_Speed size:4 index:2 array:0 version:1 flags:0x800\n"
                                  "  string m_Title size:-1 index:3 array:0 version:1 flags:0x8000\n"
                                  "    Array Array size:-1 index:4 array:1 version:1 flags:0x4000\n"
                                  "      int size size:4 index:5 array:0 version:1 flags:0x0\n"
                                  "      char data size:1 index:6 array:0 version:1 flags:0x0\n"
                                  "  UInt8 m_Enabled size:1 index:7 array:0 version:1 flags:0x4101\n"
                                  "  vector m_Targets size:-1 index:8 array:0 version:1 flags:0x40\n"
                                  "    Array Array size:-1 index:9 array:1 version:1 flags:0x40\n"
                                  "      int size size:4 index:10 array:0 version:1 flags:0x40\n"
                                  "      PPtr<Transform> data size:8 index:11 array:0 version:1 flags:0x40\n"
                                  "        int m_FileID size:4 index:12 array:0 version:1 flags:0x41\n"
                                  "        int m_PathID size:4 index:13 array:0 version:1 flags:0x41\n"
                                  "  PPtr<TestSettings> m_Next size:8 index:14 array:0 version:1 flags:0x40\n"
                                  "    int m_FileID size:4 index:15 array:0 version:1 flags:0x41\n"
                                  "    int m_PathID size:4 index:16 array:0 version:1 flags:0x41\n"
                                  "  PPtr<GameObject> m_Owner size:8 index:17 array:0 version:1 flags:0x0\n"
                                  "    int m_FileID size:4 index:18 array:0 version:1 flags:0x1\n"
                                  "    int m_PathID size:4 index:19 array:0 version:1 flags:0x1\n");
    // The tree also records where the field lies in the live object, counted from the object's own
    // address. m_Created[0] is the object the tree was made from, as this test makes no other.
    EXPECT_EQ(tree.FindChildByPath("m_Speed")->m_BytePosition,
              static_cast<int>(reinterpret_cast<std::uintptr_t>(&static_cast<TestSettings*>(m_Created[0])->m_Speed) -
                               reinterpret_cast<std::uintptr_t>(m_Created[0])));
}

TEST_F(SerializeTest, TransformAndGameObjectLayouts)
{
    GameObject& gameObject = NewGameObject("layout");
    TypeTree transformTree;
    GenerateTypeTree(*gameObject.QueryTransform(), transformTree);
    EXPECT_EQ(transformTree.m_Type, "Transform");
    const TypeTree* rotation = transformTree.FindChildByPath("m_LocalRotation");
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->m_Type, "Quaternionf");
    EXPECT_EQ(rotation->m_ByteSize, 16);
    EXPECT_EQ(rotation->m_MetaFlag, 0x200800);
    EXPECT_EQ(transformTree.FindChildByPath("m_Children.Array.data")->m_Type, "PPtr<Transform>");
    // This differs from the m_Father flags below in bit 0x40 alone, the bit that tells strong
    // links from the lazy one in the settings tree. The link down to the children has it, the link
    // up to the father does not.
    EXPECT_EQ(transformTree.FindChildByPath("m_Children")->m_MetaFlag, 0x10041);
    EXPECT_EQ(transformTree.FindChildByPath("m_Father")->m_MetaFlag, 0x10001);
    EXPECT_EQ(transformTree.FindChildByPath("m_GameObject")->m_Type, "PPtr<GameObject>");

    TypeTree duplicateTree;
    // The flags shape the tree as well as the stream: under kTransferDuplicate these two reference
    // fields are not visited at all, so the lookup by path finds no node.
    GenerateTypeTree(*gameObject.QueryTransform(), duplicateTree, kTransferDuplicate);
    EXPECT_EQ(duplicateTree.FindChildByPath("m_Children"), nullptr);
    EXPECT_EQ(duplicateTree.FindChildByPath("m_GameObject"), nullptr);

    TypeTree gameObjectTree;
    GenerateTypeTree(gameObject, gameObjectTree);
    EXPECT_EQ(gameObjectTree.m_Version, 4);
    const TypeTree* pair = gameObjectTree.FindChildByPath("m_Component.Array.data");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_Type, "pair");
    // The second half is a PPtr of 8 bytes, which leaves 4 for the first.
    EXPECT_EQ(pair->m_ByteSize, 12);
    EXPECT_EQ(gameObjectTree.FindChildByPath("m_Component.Array.data.second")->m_Type, "PPtr<Component>");
    std::vector<std::string> names;
    for (const TypeTree& child : gameObjectTree.m_Children)
        names.emplace_back(child.m_Name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"m_Component", "m_Layer", "m_Name", "m_Tag", "m_IsActive"}));
    DestroyHierarchy(gameObject);
}

TEST_F(SerializeTest, MemoryStreamRoundTripKeepsRunTimeIDs)
{
    TestSettings& source = NewSettings();
    TestSettings& target = NewSettings();
    source.m_Count = 42;
    source.m_Speed = 1.5f;
    source.m_Title = "fast";
    source.m_Enabled = 1;
    source.m_Next = &target;
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    // count, speed, title (4 + 4 bytes), enabled + padding, empty targets, next, owner
    ASSERT_EQ(bytes.size(), 4u + 4 + 8 + 4 + 4 + 8 + 8);
    EXPECT_EQ(ReadInt(bytes, 24), target.GetInstanceID()) << "a memory stream stores the instance ID itself";
    EXPECT_EQ(ReadInt(bytes, 28), 0);
    // Objects made at run time have negative IDs.
    EXPECT_LT(ReadInt(bytes, 24), 0);

    TestSettings& copy = NewSettings();
    // A value other than null is put in first, so the checks below show that reading a null
    // reference overwrites what was there.
    copy.m_Owner.SetUnresolvedInstanceID(1234);
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.m_Count, 42);
    EXPECT_EQ(copy.m_Speed, 1.5f);
    EXPECT_EQ(copy.m_Title, "fast");
    EXPECT_EQ(copy.m_Next.Get(), &target);
    EXPECT_EQ(copy.m_Owner.GetRawWord(), 1u) << "a null lazy reference reads back as the tagged word";
    EXPECT_EQ(copy.m_Owner.Get(), nullptr);
    // The call to Get above changed the word: resolving the tagged null replaces 1 by plain 0. The
    // order of these three checks therefore matters.
    EXPECT_EQ(copy.m_Owner.GetRawWord(), 0u);
}

TEST_F(SerializeTest, LazyReferenceHoldingAnAddressIsWrittenWithTheTargetsID)
{
    TestSettings& settings = NewSettings();
    GameObject& owner = NewGameObject("owner");
    settings.m_Owner = &owner;
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(settings, bytes);
    // m_Owner is the last field and takes 8 bytes, so its first word starts 8 bytes before the
    // end.
    EXPECT_EQ(ReadInt(bytes, bytes.size() - 8), owner.GetInstanceID());
    DestroyHierarchy(owner);
}

TEST_F(SerializeTest, StoredReferencesToAnObjectOfAnotherClassResolveToNull)
{
    // A component whose game object reference was changed to name another
    // object (here a settings object) must not use it as a game object.
    TestSettings& other = NewSettings();
    GameObject& holder = NewGameObject("holder");
    auto& component = engine_test::AddNew<RecordingComponent>(holder);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(component, bytes);
    const std::int32_t ownerID = holder.GetInstanceID();
    const std::int32_t otherID = other.GetInstanceID();
    bool patched = false;
    // Replaces each aligned word equal to the holder's ID, wherever the reference lies in the
    // component's layout. Testing at + 4 <= size avoids the unsigned wrap that size - 4 would give
    // on a short stream.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4)
        if (ReadInt(bytes, at) == ownerID)
        {
            std::memcpy(bytes.data() + at, &otherID, 4);
            patched = true;
        }
    ASSERT_TRUE(patched);

    // The capture has to begin before the read, since the count below covers the read, the getter
    // and the consistency check together: one message for all three.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    auto* damaged = ProduceObject<RecordingComponent>();
    ReadObjectFromVector(*damaged, bytes);
    EXPECT_EQ(damaged->GetGameObjectPtr(), nullptr);
    damaged->CheckConsistency();
    EXPECT_EQ(1u, console.EntriesContaining("where a GameObject is expected"));
    DestroySingleObject(damaged);

    // The same rule for a lazy reference: otherID names a live object, but of the wrong class, so
    // resolving it gives null.
    TestSettings& settings = NewSettings();
    settings.m_Owner.SetUnresolvedInstanceID(otherID);
    EXPECT_EQ(settings.m_Owner.Get(), nullptr);
    DestroyHierarchy(holder);
}

TEST_F(SerializeTest, AStoredLayerOutsideTheRangeIsRefused)
{
    GameObject& source = NewGameObject("layered", nullptr, false);
    // 9 serves as a marker. The search below takes the first aligned word equal to it, so nothing
    // written before the layer, such as the component list, may hold 9 as well.
    source.SetLayer(9);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(source, bytes);
    std::size_t at = 0;
    while (at + 4 <= bytes.size() && ReadInt(bytes, at) != 9)
        at += 4;
    ASSERT_LT(at, bytes.size());
    const std::int32_t outside = -1;
    std::memcpy(bytes.data() + at, &outside, 4);
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    auto* copy = ProduceObject<GameObject>();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_EQ(copy->GetLayer(), 0u);
    EXPECT_EQ(1u, console.EntriesContaining("The layer needs to be in the range [0...31]"));
    DestroySingleObject(copy);
    DestroyHierarchy(source);
}

TEST_F(SerializeTest, FileStreamsStoreFileAndPathIDs)
{
    // The store is not passed to the calls below, yet the file and path IDs they write come from
    // its table, so it must exist before the write and outlast the read.
    FakePersistentStore store;
    TestSettings& settings = NewSettings();
    TestSettings& sameFile = NewSettings();
    TestSettings& external = NewSettings();
    store.identities[sameFile.GetInstanceID()] = LocalIdentifier{0, 7};
    store.identities[external.GetInstanceID()] = LocalIdentifier{1, 9};
    settings.m_Next = &sameFile;
    settings.m_Targets.resize(2);
    settings.m_Targets[0].SetInstanceID(external.GetInstanceID());
    settings.m_Targets[1].SetInstanceID(-77777); // no file identity: written as (0, 0)

    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(settings, bytes, kTransferSerializedFile);
    const std::size_t targets = 4 + 4 + 4 + 4; // count, speed, empty title, enabled + padding
    // The array starts at byte 16 with its length, 2. The pairs (1, 9) and (0, 0) follow at 20 and
    // 28, and m_Next with (0, 7) at 36, which is targets + 20.
    EXPECT_EQ(ReadInt(bytes, targets), 2);
    EXPECT_EQ(ReadInt(bytes, targets + 4), 1);
    EXPECT_EQ(ReadInt(bytes, targets + 8), 9);
    EXPECT_EQ(ReadInt(bytes, targets + 12), 0);
    EXPECT_EQ(ReadInt(bytes, targets + 16), 0);
    EXPECT_EQ(ReadInt(bytes, targets + 20), 0);
    EXPECT_EQ(ReadInt(bytes, targets + 24), 7);

    TestSettings& copy = NewSettings();
    // Reading needs the same flag as writing. Without it the stored words would be taken for
    // instance IDs, as in a memory stream.
    ReadObjectFromVector(copy, bytes, kTransferSerializedFile);
    EXPECT_EQ(copy.m_Next.GetInstanceID(), sameFile.GetInstanceID());
    EXPECT_EQ(copy.m_Targets[0].GetInstanceID(), external.GetInstanceID());
    // An ID with no identity in the store is lost for good: -77777 went out as (0, 0) and comes
    // back as null.
    EXPECT_EQ(copy.m_Targets[1].GetInstanceID(), 0);
}

TEST_F(SerializeTest, RemappingVisitsEveryReferenceWithItsFlags)
{
    TestSettings& settings = NewSettings();
    settings.m_Targets.resize(2);
    settings.m_Targets[0].SetInstanceID(-20);
    settings.m_Targets[1].SetInstanceID(-22);
    settings.m_Next.SetInstanceID(-24);
    settings.m_Owner.SetUnresolvedInstanceID(-26);

    Renumber renumber;
    // With false as second argument the functor is asked about each reference but its answers are
    // dropped; with true, further down, they are stored.
    RemapPPtrTransfer look(0, false);
    look.SetGenerateIDFunctor(&renumber);
    settings.TransferRemapPPtr(look);
    EXPECT_EQ(renumber.visits, (std::vector<std::pair<int, int>>{{-20, 0x40}, {-22, 0x40}, {-24, 0x40}, {-26, 0}}));
    EXPECT_EQ(settings.m_Targets[0].GetInstanceID(), -20) << "no read-back: unchanged";

    RemapPPtrTransfer write(0, true);
    write.SetGenerateIDFunctor(&renumber);
    settings.TransferRemapPPtr(write);
    EXPECT_EQ(settings.m_Targets[1].GetInstanceID(), -1022);
    EXPECT_EQ(settings.m_Next.GetInstanceID(), -1024);
    // Renumbering changes the ID a lazy reference holds without looking up the object, so it stays
    // unresolved.
    EXPECT_TRUE(settings.m_Owner.IsUnresolved());
    EXPECT_EQ(settings.m_Owner.GetInstanceID(), -1026);
}

TEST_F(SerializeTest, CopySerializedRefusesOtherClassesAndCopiesState)
{
    TestSettings& source = NewSettings();
    source.m_Title = "copied";
    source.m_Count = 3;
    RecordingComponent& other = *ProduceObject<RecordingComponent>();
    // Registered by hand, because the object did not come from NewSettings and TearDown would
    // otherwise miss it.
    m_Created.push_back(&other);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    CopySerialized(source, other);
    EXPECT_EQ(log.EntriesContaining("Source and Destination Types do not match"), 1u);

    TestSettings& destination = NewSettings();
    CopySerialized(source, destination);
    EXPECT_EQ(destination.m_Title, "copied");
    EXPECT_EQ(destination.m_Count, 3);
    // Still the one entry from the refused copy, so the matching copy logged nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SerializeTest, CollectingReferencesFollowsStrongLinksOnce)
{
    TestSettings& first = NewSettings();
    TestSettings& second = NewSettings();
    TestSettings& weak = NewSettings();
    first.m_Next = &second;
    second.m_Next = &first; // a cycle
    first.m_Targets.resize(1);
    first.m_Targets[0].SetInstanceID(first.GetInstanceID());     // itself
    first.m_Owner.SetUnresolvedInstanceID(weak.GetInstanceID()); // not a strong reference
    std::set<int> collected;
    CollectReferencedObjects(first, collected);
    // The cycle and the self reference must not keep the walk going. The starting object is part
    // of the result, and weak is absent because just m_Owner names it.
    EXPECT_EQ(collected, (std::set<int>{first.GetInstanceID(), second.GetInstanceID()}));
}

TEST_F(SerializeTest, GameObjectHierarchySurvivesAMemoryRoundTrip)
{
    GameObject& parent = NewGameObject("parent");
    GameObject& child = NewGameObject("child", parent.QueryTransform());
    parent.SetLayer(3);
    parent.QueryTransform()->SetLocalPosition(Vector3f(1, 2, 3));
    std::vector<std::uint8_t> gameObjectBytes;
    std::vector<std::uint8_t> transformBytes;
    WriteObjectToVector(parent, gameObjectBytes);
    WriteObjectToVector(*parent.QueryTransform(), transformBytes);

    GameObject& copy = *ProduceObject<GameObject>();
    Transform& copyTransform = *ProduceObject<Transform>();
    ReadObjectFromVector(copy, gameObjectBytes);
    ReadObjectFromVector(copyTransform, transformBytes);
    EXPECT_STREQ(copy.GetName(), "parent");
    EXPECT_EQ(copy.GetLayer(), 3u);
    ASSERT_EQ(copy.GetComponentCount(), 1);
    EXPECT_EQ(copy.GetComponentClassIDAtIndex(0), kTransformClassID);
    // The copy holds the IDs of the original's parts, not copies of them, so its component entry
    // leads to the original transform.
    EXPECT_EQ(copy.GetComponentAtIndex(0), parent.QueryTransform()) << "the entry resolves on first use";
    EXPECT_EQ(copyTransform.GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(copyTransform.GetChildrenCount(), 1);
    EXPECT_EQ(copyTransform.GetChild(0), child.QueryTransform());

    // The copied list points at a child that belongs to the original parent. It is emptied so that
    // destroying the copy leaves that child to DestroyHierarchy(parent) below.
    copyTransform.GetChildrenInternal().clear();
    DestroySingleObject(&copyTransform);
    DestroySingleObject(&copy);
    DestroyHierarchy(parent);
}

TEST_F(SerializeTest, EveryCoreClassRoundTripsExactly)
{
    GameObject& gameObject = NewGameObject("checked");
    auto& script = AddNew<TestScriptBehaviour>(gameObject);
    TestSettings& settings = NewSettings();
    // Ten characters need two bytes of padding to reach a multiple of four, so the alignment after
    // a string is exercised too.
    settings.m_Title = "odd length";
    settings.m_Targets.resize(3);
    for (std::uint32_t flags : {0u, static_cast<std::uint32_t>(kTransferDuplicate)})
    {
        EXPECT_TRUE(TransferRoundTripsExactly(gameObject, flags));
        EXPECT_TRUE(TransferRoundTripsExactly(*gameObject.QueryTransform(), flags));
        EXPECT_TRUE(TransferRoundTripsExactly(script, flags));
        EXPECT_TRUE(TransferRoundTripsExactly(settings, flags));
    }
    DestroyHierarchy(gameObject);
}

} // namespace Orvex

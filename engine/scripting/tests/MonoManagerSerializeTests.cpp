/*
 * Checks how a MonoManager lists, writes and reads its own fields, and how far a load gets when
 * the assembly list is short or wrong. Tests that need their own list wrap a fresh manager in
 * ScratchManager and fill it with SetAssemblyNames before they write or load it. The load tests
 * open a ConsoleCapture before the load starts, because they judge it by its log text as well as
 * by the images and common classes it leaves.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace scripting_test;

namespace
{

// A second manager takes slot 5 while it lives; the test player's comes back after.
class ScratchManager
{
public:
    // Members initialise in declaration order, so the current manager is saved before
    // ProduceObject makes another. Declaring m_Manager first would turn that order round.
    ScratchManager() : m_Previous(GetMonoManagerPtr()), m_Manager(ProduceObject<MonoManager>()) {}
    ~ScratchManager()
    {
        // The old pointer is put back last, so it wins over whatever the destruction does to the
        // current manager.
        DestroySingleObject(m_Manager);
        SetMonoManager(m_Previous);
    }
    ScratchManager(const ScratchManager&) = delete;
    ScratchManager& operator=(const ScratchManager&) = delete;
    MonoManager* operator->() const { return m_Manager; }
    MonoManager& operator*() const { return *m_Manager; }

private:
    MonoManager* m_Previous;
    MonoManager* m_Manager;
};

} // namespace

TEST(MonoManagerSerialization, TypeTreeListsScriptsThenAssemblyNames)
{
    TypeTree tree;
    GenerateTypeTree(GetMonoManager(), tree);
    ASSERT_EQ("MonoManager", std::string(tree.m_Type));
    EXPECT_EQ(2, tree.m_Version);
    const TypeTree* scripts = tree.FindChildByPath("m_Scripts");
    const TypeTree* names = tree.FindChildByPath("m_AssemblyNames");
    ASSERT_NE(nullptr, scripts);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ("set", std::string(scripts->m_Type));
    EXPECT_EQ("vector", std::string(names->m_Type));
    const std::string dump = DumpTypeTree(tree);
    EXPECT_NE(std::string::npos, dump.find("PPtr<MonoScript>")) << dump;
    EXPECT_NE(std::string::npos, dump.find("m_FileID")) << dump;
    EXPECT_LT(dump.find("m_Scripts"), dump.find("m_AssemblyNames")) << dump;
}

TEST(MonoManagerSerialization, RoundTripKeepsTheScriptSetSortedAndTheNames)
{
    ScratchManager written;
    // The empty middle name has to survive the trip: images are looked up by position in this
    // list, so dropping it would move Game.dll from index 2 to 1.
    written->SetAssemblyNames({"OrvexEngine.dll", "", "Game.dll"});
    written->RegisterRuntimeScript(42);
    written->RegisterRuntimeScript(7);
    written->RegisterRuntimeScript(42);
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*written, bytes);

    // Scratch managers nest: this one saves the written manager as its previous, and destruction
    // in reverse order hands the slot back step by step.
    ScratchManager read;
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(written->GetAssemblyNames(), read->GetAssemblyNames());
    std::vector<int> ids;
    for (const MonoScriptReference& script : read->GetScripts())
        ids.push_back(script.GetInstanceID());
    EXPECT_EQ((std::vector<int>{7, 42}), ids);
}

TEST(MonoManagerSerialization, AListWithoutGameAssembliesLoadsOnlyTheEngineAssembly)
{
    ScratchManager manager;
    manager->SetAssemblyNames({"OrvexEngine.dll", "ScriptingTestScripts.dll"});
    ConsoleCapture log(LogEntries::kCollect);
    manager->AwakeAfterLoad(kAwakeDefault);
    EXPECT_NE(nullptr, manager->GetAssemblyImage(0));
    EXPECT_EQ(nullptr, manager->GetAssemblyImage(1));
    EXPECT_FALSE(log.Contains("ScriptingTestScripts.dll into")) << log.Text();
    EXPECT_NE(nullptr, manager->GetCommonClasses().Class(kCommonMonoBehaviour));
}

TEST(MonoManagerSerialization, AMissingEngineAssemblyStopsTheLoad)
{
    ScratchManager manager;
    manager->SetAssemblyNames({"NotThere.dll", "", "ScriptingTestScripts.dll"});
    ConsoleCapture log(LogEntries::kCollect);
    // A reload that works returns 0. Here the first name cannot be loaded, so the load ends before
    // the class ID table or the common classes are filled, as the checks below show.
    EXPECT_EQ(2, manager->ReloadAssembly());
    EXPECT_TRUE(log.Contains("Loading script assembly \"Managed/NotThere.dll\" failed!")) << log.Text();
    EXPECT_EQ(nullptr, manager->GetAssemblyImage(0));
    EXPECT_EQ(0, manager->GetClassIDTableSize());
    EXPECT_EQ(nullptr, manager->GetCommonClasses().Class(kCommonMonoBehaviour));
}

TEST(MonoManagerSerialization, AnEngineAssemblyWithoutTheEngineTypesReportsEachMissingEntry)
{
    ScratchManager manager;
    // The test scripts stand at index 0, where the engine assembly belongs: the image itself
    // loads, but lookups of engine types in it miss.
    manager->SetAssemblyNames({"ScriptingTestScripts.dll"});
    ConsoleCapture log(LogEntries::kCollect);
    manager->AwakeAfterLoad(kAwakeDefault);
    const std::string text = log.Text();
    const size_t first = text.find("Unable to find type [OrvexEngine.dll]OrvexEngine.MonoBehaviour");
    EXPECT_NE(std::string::npos, first) << text;
    EXPECT_LT(first, text.find("Unable to find type [OrvexEngine.dll]OrvexEngine.Component"));
    EXPECT_NE(std::string::npos,
              text.find("Unable to find method SetProjectFolder in [OrvexEngine.dll]OrvexEngine.StackTraceUtility"));
    // The class library's entries are still found, and the optional ones never reported.
    EXPECT_EQ(std::string::npos, text.find("System.Int32"));
    EXPECT_EQ(std::string::npos, text.find("OrvexEngine.WWW"));
    EXPECT_EQ(mono_get_int32_class(), manager->GetCommonClasses().Class(kCommonInt32));
    EXPECT_EQ(nullptr, manager->GetCommonClasses().Class(kCommonMonoBehaviour));
}

} // namespace Orvex

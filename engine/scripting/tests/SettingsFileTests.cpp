/*
 * Writes a settings file with the data builder, loads the MonoManager stored in it and checks that
 * loading alone fills slot 5, restores the name list and brings in the assemblies. The file goes
 * into the data folder main prepared, and the test relies on the runtime main started. The manager
 * that main made is put back in its slot at the end.
 */
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/serialize/persistent/GlobalManagerLoading.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex
{
using namespace scripting_test;

TEST(MonoManagerSettings, LoadsTheAssembliesListedInTheBuiltSettingsFile)
{
    // Every manager made here takes slot 5 as it is made (the builder's too,
    // which leaves it empty as it goes): the test player's comes back after.
    MonoManager* const previous = GetMonoManagerPtr();
    DataDescription description;
    std::string error;
    // The empty second name holds its place in the list, so ScriptingTestScripts.dll stays at
    // index 2 and kTestScriptsAssembly still finds it below.
    ASSERT_TRUE(ParseDataDescription("file \"globalgamemanagers\"\n"
                                     "object 1 MonoManager\n"
                                     "  m_AssemblyNames = [\"OrvexEngine.dll\", \"\", \"ScriptingTestScripts.dll\", "
                                     "\"Missing.dll\"]\n",
                                     description, error))
        << error;
    {
        DataBuilder builder;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        ASSERT_TRUE(builder.WriteAll(DataFolder(), error)) << error;
    }

    ManagerList managers;
    CollectGlobalManagersOfFile("globalgamemanagers", managers);
    // Each entry pairs a class ID with an instance ID; the second half is what gets loaded below.
    auto entry =
        std::find_if(managers.begin(), managers.end(), [](const auto& m) { return m.first == kMonoManagerClassID; });
    ASSERT_NE(managers.end(), entry);

    // The capture has to start before InstanceIDToObject, since the "Loading" lines are printed
    // during that call.
    ConsoleCapture log(LogEntries::kCollect);
    MonoManager* loaded = dynamic_cast<MonoManager*>(InstanceIDToObject(entry->second));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(loaded, GetMonoManagerPtr()) << "the loaded manager takes slot 5";
    EXPECT_EQ((std::vector<std::string>{"OrvexEngine.dll", "", "ScriptingTestScripts.dll", "Missing.dll"}),
              loaded->GetAssemblyNames());
    // Being loaded is what loads the assemblies.
    EXPECT_TRUE(log.Contains("Loading " + ManagedFolder() + "/OrvexEngine.dll into Orvex Child Domain")) << log.Text();
    EXPECT_TRUE(log.Contains("Loading " + ManagedFolder() + "/ScriptingTestScripts.dll into Orvex Child Domain"));
    EXPECT_NE(nullptr, loaded->GetAssemblyImage(kTestScriptsAssembly));
    EXPECT_NE(nullptr, loaded->GetCommonClasses().Class(kCommonMonoBehaviour));

    // The loaded manager goes first and the slot is set last, so its destruction cannot undo the
    // restored pointer.
    DestroySingleObject(loaded);
    SetMonoManager(previous);
}

} // namespace Orvex

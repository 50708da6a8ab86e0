#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/tokentype.h>

#include <gtest/gtest.h>

#include <fstream>

#include <map>
#include <set>
#include <string>

namespace Orvex
{
using namespace scripting_test;

namespace
{

// Every [MethodImpl(InternalCall)] member of an image, by qualified name.
std::map<std::string, MonoMethod*> InternalCallsDeclaredIn(MonoImage* image)
{
    std::map<std::string, MonoMethod*> calls;
    const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    for (int row = 0; row < mono_table_info_get_rows(types); ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row + 1));
        if (klass == nullptr)
            continue;
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            std::uint32_t implementationFlags = 0;
            mono_method_get_flags(method, &implementationFlags);
            if ((implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) == 0)
                continue;
            const std::string nameSpace = mono_class_get_namespace(klass);
            const std::string name = (nameSpace.empty() ? "" : nameSpace + ".") + mono_class_get_name(klass) +
                                     "::" + mono_method_get_name(method);
            calls.emplace(name, method);
        }
    }
    return calls;
}

// The managed types whose calls other modules' tables hold, one name a line.
std::set<std::string> ClaimedTypes()
{
    std::set<std::string> types;
    std::ifstream in(ORVEX_TEST_CLAIMED_TYPES);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty())
            types.insert(line);
    }
    return types;
}

// "Namespace.Class::Method" -> "Class".
std::string ClassOf(const std::string& name)
{
    const std::string qualified = name.substr(0, name.find("::"));
    const std::size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

int s_HookRuns = 0;
void CountingHook()
{
    ++s_HookRuns;
}

void RegisteringHook()
{
    ++s_HookRuns;
    RegisterModule(EngineModuleEntry{nullptr, &CountingHook});
}

} // namespace

TEST(InternalCalls, TheGeneratedTableIsExactlyTheEngineAssemblysDeclarations)
{
    const std::map<std::string, MonoMethod*> declared =
        InternalCallsDeclaredIn(GetMonoManager().GetAssemblyImage(kEngineAssembly));
    ASSERT_FALSE(declared.empty());

    // Calls of types another module claims are in that module's table.
    const std::set<std::string> claimed = ClaimedTypes();
    std::set<std::string> declaredNames;
    for (const auto& [name, method] : declared)
    {
        if (claimed.count(ClassOf(name)) == 0)
            declaredNames.insert(name);
    }
    std::set<std::string> registeredNames;
    for (const InternalCallEntry& entry : GetEngineInternalCalls())
        EXPECT_TRUE(registeredNames.insert(entry.name).second) << "registered twice: " << entry.name;
    EXPECT_EQ(declaredNames, registeredNames);

    // Each name resolves to its own native function.
    for (const InternalCallEntry& entry : GetEngineInternalCalls())
    {
        auto found = declared.find(entry.name);
        ASSERT_NE(declared.end(), found) << entry.name;
        EXPECT_EQ(entry.function, mono_lookup_internal_call(found->second)) << entry.name;
    }
}

TEST(EngineModules, BuiltinModulesRegisterOnceAndHooksMayAddModules)
{
    // Start-up registered the seven built-in modules.
    ASSERT_EQ(7, GetRegisteredModuleCount());
    RegisterModuleInternalCalls();
    EXPECT_EQ(7, GetRegisteredModuleCount()) << "the built-in modules are registered only once";

    // A hook that registers a further module has that module's hook run in the same pass.
    RegisterModule(EngineModuleEntry{nullptr, &RegisteringHook});
    s_HookRuns = 0;
    RegisterModuleInternalCalls();
    EXPECT_EQ(9, GetRegisteredModuleCount());
    EXPECT_EQ(2, s_HookRuns);

    // A null hook is skipped; the table holds ten entries and refuses the eleventh.
    RegisterModule(EngineModuleEntry{nullptr, nullptr});
    EXPECT_EQ(10, GetRegisteredModuleCount());
    ConsoleCapture log(LogEntries::kCollect);
    RegisterModule(EngineModuleEntry{nullptr, &CountingHook});
    EXPECT_EQ(10, GetRegisteredModuleCount());
    EXPECT_TRUE(log.Contains("module table is full"));
    s_HookRuns = 0;
    // The full table's last hook registers an eleventh module, which is refused.
    RegisterModuleInternalCalls();
    EXPECT_EQ(2, s_HookRuns);
}

} // namespace Orvex

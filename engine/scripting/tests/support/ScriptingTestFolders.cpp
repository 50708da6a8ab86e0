/*
 * Keeps the player's data folder in one string and finds the test scripts' image and classes
 * through the mono manager. SetDataFolder has to come first, as ManagedFolder builds its path from
 * that string on each call.
 */
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include "engine/scripting/MonoManager.h"

#include <mono/metadata/class.h>

namespace Orvex
{
namespace scripting_test
{
namespace
{
std::string gDataFolder;
} // namespace

void SetDataFolder(const std::string& folder)
{
    gDataFolder = folder;
}

const std::string& DataFolder()
{
    return gDataFolder;
}

std::string ManagedFolder()
{
    return gDataFolder + "/Managed";
}

ScriptingImagePtr TestScriptsImage()
{
    return GetMonoManager().GetAssemblyImage(kTestScriptsAssembly);
}

ScriptingClassPtr TestClass(const char* name)
{
    return mono_class_from_name(TestScriptsImage(), "ScriptTests", name);
}

} // namespace scripting_test
} // namespace Orvex

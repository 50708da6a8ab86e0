#include "engine/scripting/FinalizerNativeCalls.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <string>

namespace Orvex
{
namespace
{
MonoClass* EngineClass(const char* name)
{
    MonoImage* image = mono_image_loaded("OrvexEngine");
    return image != nullptr ? mono_class_from_name(image, "OrvexEngine", name) : nullptr;
}

// Left to the collector at once; made in a frame of its own so no stray
// stack word of the test keeps them.
__attribute__((noinline)) void MakeGarbage(MonoClass* klass, int count)
{
    for (int i = 0; i < count; ++i)
        ScriptingInstantiateObject(klass);
}

void CollectAndFinalize()
{
    MonoClass* gc = mono_class_from_name(mono_get_corlib(), "System", "GC");
    MonoMethod* wait = mono_class_get_method_from_name(gc, "WaitForPendingFinalizers", 0);
    for (int round = 0; round < 3; ++round)
    {
        mono_gc_collect(mono_gc_max_generation());
        mono_runtime_invoke(wait, nullptr, nullptr, nullptr);
    }
}
} // namespace

// This binary has no GUI module: the style's finalizer calls a native clean-up
// that no table registers, which raised on the finalizer thread and ended the process.
TEST(FinalizerNativeCalls, AStyleFinalizedWithoutTheGUIModuleLeavesTheProcessRunning)
{
    MonoClass* style = EngineClass("GUIStyle");
    ASSERT_NE(style, nullptr);
    const auto& stoodIn = GetFinalizerCallsWithoutNative();
    EXPECT_NE(std::find(stoodIn.begin(), stoodIn.end(), "OrvexEngine.GUIStyle::Cleanup"), stoodIn.end());
    EXPECT_NE(scripting_test::LoadOutput().find("A finalizer calls OrvexEngine.GUIStyle::Cleanup, which has no native "
                                                "function in this build: it does nothing\n"),
              std::string::npos)
        << scripting_test::LoadOutput();
    EXPECT_EQ(std::find_if(stoodIn.begin(), stoodIn.end(),
                           [](const std::string& name) { return name.find("::Init") != std::string::npos; }),
              stoodIn.end())
        << "only what finalizers call";

    MakeGarbage(style, 64);
    CollectAndFinalize();
    SUCCEED() << "the finalizers ran and the process goes on";
}

} // namespace Orvex

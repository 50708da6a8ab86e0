#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex
{
using namespace scripting_test;

TEST(ScriptRuntimeHost, BootsTheRootDomainAndPrintsItsFolders)
{
    ASSERT_TRUE(IsScriptRuntimeInitialized());
    EXPECT_STREQ("Orvex Root Domain", mono_domain_get_friendly_name(GetScriptingRootDomain()));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono path[0] = '" + ManagedFolder() + "'\n"));
    EXPECT_NE(std::string::npos, BootOutput().find("Mono config path = '" + ManagedFolder() + "'\n"));
    EXPECT_TRUE(IsCurrentThreadAttachedToScriptRuntime());

    ConsoleCapture log(LogEntries::kCollect);
    EXPECT_FALSE(InitializeScriptRuntime({"/elsewhere"}, "/elsewhere"));
    EXPECT_TRUE(log.Contains("The script runtime is already running"));
    EXPECT_EQ(std::vector<std::string>{ManagedFolder()}, GetPlatformAssemblyFolders());
}

// A young collection moves the young objects it keeps out of the young
// generation; a peer made unmoved stays where it was through young and full
// collections alike (the native side keeps its address).
TEST(ScriptRuntimeHost, CollectionsMoveYoungObjectsAndNeverAnUnmovedOne)
{
    ASSERT_EQ(mono_gc_max_generation(), 1);
    constexpr int kYoung = 64;
    std::vector<std::uint32_t> young;
    for (int i = 0; i < kYoung; ++i)
    {
        ScriptingObjectPtr object = mono_object_new(mono_domain_get(), mono_get_object_class());
        ASSERT_TRUE(ScriptingObjectIsYoung(object));
        young.push_back(ScriptingGCHandleNew(object, false));
    }
    ScriptingObjectPtr peer = ScriptingInstantiateUnmovedObject(mono_get_object_class());
    ASSERT_NE(peer, nullptr);
    EXPECT_FALSE(ScriptingObjectIsYoung(peer));
    const std::uint32_t peerHandle = ScriptingGCHandleNew(peer, false);

    mono_gc_collect(0);
    // A stray word on a stack pins the object it points at: allow a few.
    const auto stillYoung =
        std::count_if(young.begin(), young.end(),
                      [](std::uint32_t handle) { return ScriptingObjectIsYoung(ScriptingGCHandleGetTarget(handle)); });
    EXPECT_LT(stillYoung, kYoung / 4);
    EXPECT_EQ(ScriptingGCHandleGetTarget(peerHandle), peer);
    mono_gc_collect(mono_gc_max_generation());
    EXPECT_EQ(ScriptingGCHandleGetTarget(peerHandle), peer);
    for (std::uint32_t handle : young)
        EXPECT_NE(ScriptingGCHandleGetTarget(handle), nullptr);

    for (std::uint32_t handle : young)
        ScriptingGCHandleFree(handle);
    ScriptingGCHandleFree(peerHandle);
}

namespace
{
// Weak handles of large arrays nothing holds, made in a frame of their own so
// that no word of the caller's stack points at them.
__attribute__((noinline)) std::vector<std::uint32_t> DroppedLargeArrays(int count)
{
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < count; ++i)
        handles.push_back(ScriptingGCHandleNewWeak(
            reinterpret_cast<ScriptingObjectPtr>(mono_array_new(mono_domain_get(), mono_get_byte_class(), 64 * 1024)),
            false));
    return handles;
}
} // namespace

// Large arrays live outside the young generation, which a young collection
// alone never frees: the whole collection after a level's load does.
TEST(ScriptRuntimeHost, AWholeCollectionFreesDroppedLargeArrays)
{
    constexpr int kArrays = 16;
    const std::vector<std::uint32_t> handles = DroppedLargeArrays(kArrays);
    const auto alive = [&handles]
    {
        return std::count_if(handles.begin(), handles.end(),
                             [](std::uint32_t handle) { return ScriptingGCHandleGetTarget(handle) != nullptr; });
    };
    CollectWholeScriptHeap();
    // A stray word on a stack pins the object it points at: allow a few.
    EXPECT_LT(alive(), kArrays / 4);
    for (std::uint32_t handle : handles)
        ScriptingGCHandleFree(handle);
}

TEST(ScriptRuntimeHost, PlatformAssemblyIsDecidedByTheExactFolder)
{
    struct Case
    {
        std::string path;
        bool platform;
    };
    const Case cases[] = {
        {ManagedFolder() + "/System.dll", true},
        {ManagedFolder() + "/Sub/System.dll", false},
        {ManagedFolder() + "x/System.dll", false},
        // Backslashes count as folder separators.
        {ManagedFolder() + "\\System.dll", true},
        // No folder at all: only an empty registered folder would match.
        {"System.dll", false},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture log(LogEntries::kCollect);
        EXPECT_EQ(c.platform, IsPlatformAssembly(c.path.c_str())) << c.path;
        const char* expected = c.platform ? "Platform assembly: " : "Non platform assembly: ";
        EXPECT_EQ(0u, log.Text().find(expected)) << log.Text();
        EXPECT_TRUE(log.Contains("(this message is harmless)")) << log.Text();
    }
}

// The scripts' folder holds what the player loaded (the engine's and the test
// scripts' assemblies); the class library beside the runtime is not listed.
TEST(ScriptRuntimeHost, LoadedPlatformAssembliesAreThoseOfTheScriptsFolder)
{
    const std::vector<ScriptingImagePtr> images = GetLoadedPlatformAssemblyImages();
    const auto listed = [&](ScriptingImagePtr image)
    { return std::find(images.begin(), images.end(), image) != images.end(); };
    EXPECT_TRUE(listed(TestScriptsImage()));
    EXPECT_TRUE(listed(GetMonoManager().GetAssemblyImage(kEngineAssembly)));
    EXPECT_FALSE(listed(mono_get_corlib()));
    for (ScriptingImagePtr image : images)
        EXPECT_EQ(std::string(mono_image_get_filename(image)).rfind(ManagedFolder() + "/", 0), 0u)
            << mono_image_get_filename(image);
}

} // namespace Orvex

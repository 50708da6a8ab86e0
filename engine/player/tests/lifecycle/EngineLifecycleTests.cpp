/*
 * Takes an engine core through start, graphics start and cleanup, and checks the order in which it
 * calls its service hooks. The hooks, the class callbacks and a component's destruction handler
 * append names to one shared list, which the test empties after each phase so that a comparison
 * covers that phase alone. Between the first two phases the test builds the default resources file
 * that the graphics start reads its error shader from. Scene objects with different flags are then
 * left for the cleanup, which must free them and write the saved preferences once.
 */
#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/StandInClass.h"
#include "tests/support/engine/StandInClasses.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

namespace Orvex
{
using engine_test::ConsoleCapture;

// Starts and stops the whole engine core once: it runs in a process of its own.

namespace
{
// The one record that hooks, class callbacks and Tracker share, so their calls can be compared as
// a single sequence.
std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

void Step(const char* name)
{
    Steps().push_back(name);
}

using standin::Shader;

// Says when it is told its game object goes, and saves that, as a script's
// last handler would.
ORVEX_STAND_IN_CLASS(
    Tracker, Orvex::Component, 205, void WillDestroyComponent() override {
        // The step shows when the destruction happens relative to the hooks; the preference shows
        // that a value saved this late still reaches the file. For "kept" they are "destroying
        // kept" and "destroyed kept".
        Steps().push_back(std::string("destroying ") + GetName());
        PlayerPrefs::SetInt(std::string("destroyed ") + GetName(), 1);
    })
ORVEX_IMPLEMENT_STAND_IN(Tracker)

#define STEP_HOOK(name) [] { Step(name); }

void InstallHooks()
{
    // A reference to the shared hooks, so the assignments take effect at once. This has to run
    // before InitializeEngine, which already calls registerAllClasses and the create hooks.
    EngineServiceHooks& hooks = GetEngineServiceHooks();
    hooks.registerAllClasses = []
    {
        Step("register classes");
        RegisterCoreClassCallbacks();
        RegisterClassWithCallbacks<Shader>(STEP_HOOK("class initialize"), STEP_HOOK("class post-initialize"),
                                           STEP_HOOK("class cleanup"));
        RegisterClassWithCallbacks<Tracker>();
    };
    hooks.createTemporaryRenderTexturePool = STEP_HOOK("create render texture pool");
    hooks.releaseTemporaryRenderTextures = STEP_HOOK("release render textures");
    hooks.destroyTemporaryRenderTexturePool = STEP_HOOK("destroy render texture pool");
    hooks.createScreenManager = STEP_HOOK("create screen manager");
    hooks.destroyScreenManager = STEP_HOOK("destroy screen manager");
    hooks.createGUIManager = STEP_HOOK("create GUI manager");
    hooks.destroyGUIManager = STEP_HOOK("destroy GUI manager");
    hooks.initializeShaderGlobals = STEP_HOOK("shader globals");
    hooks.resetShaderPropertyNames = STEP_HOOK("reset shader property names");
    hooks.releaseShaderGlobals = STEP_HOOK("release shader globals");
    hooks.finishRendering = STEP_HOOK("finish rendering");
    hooks.clearTextMeshCache = STEP_HOOK("clear text cache");
    hooks.graphicsInitialized = STEP_HOOK("graphics initialized");
    hooks.waitForScreenshotWriter = STEP_HOOK("wait for screenshots");
    hooks.clearLogCallbacks = STEP_HOOK("clear log callbacks");
    // This goes through the global callback array instead of a service hook; the test expects it
    // after the graphicsInitialized hook.
    GetGlobalCallbackArrays()[kCallbackGraphicsInitialized].Register(STEP_HOOK("graphics callback array"));
}

// Builds an active game object whose single component, at index 0, is a Tracker. The name is what
// the Tracker reports on destruction, so a distinct one per object keeps the steps apart.
Orvex::GameObject& SceneObject(const char* name, int hideFlags)
{
    auto* gameObject = ProduceObject<Orvex::GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->SetHideFlags(hideFlags);
    Tracker* tracker = ProduceObject<Tracker>();
    gameObject->AddComponentInternal(*tracker);
    gameObject->Activate();
    return *gameObject;
}

// Swapping with an empty vector hands over the steps and leaves the shared list empty for the next
// phase.
std::vector<std::string> TakeSteps()
{
    std::vector<std::string> steps;
    steps.swap(Steps());
    return steps;
}
} // namespace

// Each phase depends on the one before it, so the whole life is one test: a start that fails ends
// it through ASSERT_TRUE.
TEST(EngineLifecycle, StartsAndStopsInTheFixedOrder)
{
    const engine_test::ScopedDataHome home;
    const std::string folder = home.Path();
    SetWorkingDirectory(folder);
    CreateObjectRegistries();
    CreatePersistentManager();
    InstallHooks();

    ASSERT_TRUE(InitializeEngine());
    EXPECT_EQ(TakeSteps(),
              (std::vector<std::string>{"register classes", "create render texture pool", "create screen manager",
                                        "create GUI manager", "class initialize"}));
    EXPECT_STREQ(Object::ClassIDToString(kShaderClassID).c_str(), "Shader");

    {
        // Written before InitializeEngineGraphics, because the error shader checked below, named
        // "Error", comes from this file.
        DataBuilder builder;
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription(
            "file \"Library/orvex default resources\"\nobject 17 Shader\n  m_Name = \"Error\"\n", description, error))
            << error;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        ASSERT_TRUE(builder.WriteAll(folder, error)) << error;
    }

    ConsoleCapture console;
    ASSERT_TRUE(InitializeEngineGraphics());
    EXPECT_EQ(TakeSteps(), (std::vector<std::string>{"shader globals", "class post-initialize", "graphics initialized",
                                                     "graphics callback array"}));
    // A search from position 0 backwards can match only at the start, so this tests that the text
    // begins with the version line.
    EXPECT_EQ(console.Text().rfind("Initialize engine version: ", 0), 0u) << console.Text();
    EXPECT_TRUE(IsEngineGraphicsInitialized());
    EXPECT_FALSE(GetBuiltinResourceManager().GetEntries().empty());
    ASSERT_NE(GetErrorShader(), nullptr);
    EXPECT_STREQ(GetErrorShader()->GetName(), "Error");

    const std::size_t printed = console.Text().size();
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_EQ(console.Text().size(), printed) << "a second call prints nothing";
    EXPECT_TRUE(TakeSteps().empty());

    // A scene object, one kept across levels, a persistent one and a manager.
    SceneObject("scene", 0);
    // Both "scene" and "kept" are told of their end at cleanup; the flag does not exempt an object
    // from shutdown.
    SceneObject("kept", kHideFlagDontUnload);
    Orvex::GameObject& persistent = SceneObject("persistent", 0);
    // Game object and component are both marked. The expected steps hold no "destroying
    // persistent", yet the later count of zero objects shows that they are freed as well.
    persistent.SetIsPersistent(true);
    persistent.GetComponentAtIndex(0)->SetIsPersistent(true);
    SetManagerPtrInContext(kTagManager, ProduceObject<TagManager>());

    platform::UserDefaults& preferences = platform::UserDefaults::Standard();
    // Taken just before the cleanup, in which two Trackers save a value each: two SetInt calls
    // must lead to one write.
    const std::uint64_t writes = preferences.WriteCount();
    CleanupEngine();
    EXPECT_EQ(preferences.WriteCount(), writes + 1) << "what the objects' ends saved is written once";
    // A second UserDefaults made from the same file, so the answer does not come from the standard
    // instance.
    EXPECT_TRUE(platform::UserDefaults(preferences.File()).Has("destroyed kept"));
    // Rendering finishes before any object goes, and the text cache is cleared both before and
    // after the objects are destroyed. The GUI manager goes before the screen manager, the reverse
    // of their creation.
    EXPECT_EQ(TakeSteps(),
              (std::vector<std::string>{"finish rendering", "clear text cache", "destroying scene", "destroying kept",
                                        "clear text cache", "release render textures", "reset shader property names",
                                        "wait for screenshots", "class cleanup", "release shader globals",
                                        "destroy render texture pool", "destroy GUI manager", "destroy screen manager",
                                        "clear log callbacks"}));
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), 0) << "no object left";
    // The TagManager handed to the context above is not deleted by the test; cleanup has to free
    // it and empty its slot.
    for (int index = 0; index < kManagerCount; ++index)
        EXPECT_EQ(GetGameManagerByIndex(index), nullptr);
    EXPECT_FALSE(IsEngineGraphicsInitialized());

    // The reverse of the order in which the two were created at the top of the test.
    DestroyPersistentManager();
    DestroyObjectRegistries();
    GetEngineServiceHooks() = EngineServiceHooks{};
}

} // namespace Orvex

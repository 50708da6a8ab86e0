/*
 * Exercises the manager that is already loaded when the tests start: its load and reload, class
 * lookups, static calls, and the link between native objects and their managed wrappers. The tests
 * share that manager, so one that reloads has to leave the engine and test script assemblies
 * loaded for those after it. A full reload here runs ReloadAssembly, LoadAssemblies,
 * RebuildClassIDToScriptingClass and SetupCommonClasses, in that order. Tests that replace clocks
 * or script hooks put the old ones back before they check results. Failures are mostly seen
 * through ConsoleCapture, which has to exist before the call that logs.
 */
#include "engine/base/Files.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/tests/ScriptCollectionTestClasses.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/serialize/streaming/PreloadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace Orvex
{
using namespace scripting_test;

TEST(MonoManagerLoad, LoadsWhatExistsAndReportsTheCorruptAssembly)
{
    MonoManager& manager = GetMonoManager();
    EXPECT_NE(nullptr, manager.GetAssemblyImage(kEngineAssembly));
    EXPECT_EQ(nullptr, manager.GetAssemblyImage(kNeverLoadedAssembly)) << "index 1 is never loaded, even when present";
    EXPECT_NE(nullptr, manager.GetAssemblyImage(kTestScriptsAssembly));
    EXPECT_EQ(nullptr, manager.GetAssemblyImage(kMissingAssembly));
    EXPECT_EQ(nullptr, manager.GetAssemblyImage(kCorruptAssembly));

    // No load happens in this test; the text was kept from the one that ran before it, so the
    // checks above and below describe the same load.
    const std::string& out = LoadOutput();
    EXPECT_NE(std::string::npos, out.find("Begin MonoManager ReloadAssembly\n"));
    EXPECT_NE(std::string::npos, out.find("Loading " + ManagedFolder() + "/OrvexEngine.dll into Orvex Child Domain\n"));
    EXPECT_NE(std::string::npos,
              out.find("Loading " + ManagedFolder() + "/ScriptingTestScripts.dll into Orvex Child Domain\n"));
    EXPECT_EQ(std::string::npos, out.find("NeverLoaded.dll into"));
    // A listed assembly that does not exist is skipped silently.
    EXPECT_EQ(std::string::npos, out.find("Missing.dll"));
    EXPECT_NE(std::string::npos, out.find("Failed loading assembly Managed/Corrupt.dll\n"));
    EXPECT_NE(std::string::npos, out.find("Loading script assembly \"Managed/Corrupt.dll\" failed!"));
    EXPECT_NE(std::string::npos, out.find("(Filename: Runtime/Mono/MonoManager Line: 1065)"));
    EXPECT_NE(std::string::npos, out.find("- Completed reload, in "));
    // Every required entry of the common classes table was found.
    EXPECT_EQ(std::string::npos, out.find("Unable to find")) << out;
}

TEST(MonoManagerLoad, AvailableAssembliesFollowTheFilesUnderManaged)
{
    // Availability follows files and not load results: the corrupt assembly counts as available
    // although its image is null in the test above. Index 1 stays false.
    const std::vector<bool> expected = {true, false, true, false, true};
    EXPECT_EQ(expected, GetMonoManager().GetAvailableAssemblies());
    EXPECT_EQ("Managed/Corrupt.dll", GetMonoManager().GetAssemblyPath(kCorruptAssembly));
}

TEST(MonoManagerLoad, ASecondLoadIsReportedAndStillLoads)
{
    ConsoleCapture log(LogEntries::kCollect);
    MonoManager& manager = GetMonoManager();
    EXPECT_EQ(0, manager.ReloadAssembly());
    // False is what a working load returns here, as the non-null image below confirms. The mask
    // holds one flag per list position, so this one picks indices 0 and 2.
    EXPECT_FALSE(manager.LoadAssemblies(std::vector<bool>{true, false, true}));
    // Both tables hold class pointers taken from loaded images, so they are filled again only
    // after LoadAssemblies has run.
    manager.RebuildClassIDToScriptingClass();
    manager.SetupCommonClasses();
    EXPECT_TRUE(log.Contains("Reload Assembly may not be called multiple times in the player")) << log.Text();
    EXPECT_NE(nullptr, manager.GetAssemblyImage(kTestScriptsAssembly));
    EXPECT_NE(nullptr, manager.GetCommonClasses().Class(kCommonMonoBehaviour));
    EXPECT_NE(nullptr, TestClass("StaticCalls"));
}

namespace
{
// The clock source is a plain function without arguments, so the test sets its time through this
// global.
double g_ReloadClock = 0.0;
double ReloadClock()
{
    return g_ReloadClock;
}
// A headless run's game clock, which stands still while the reload runs.
double FixedGameClock()
{
    return 5.0;
}
} // namespace

// The reload takes the host's elapsed time, not the fixed game clock.
TEST(MonoManagerLoad, TheReloadTimeRunsFromTheFirstStageOnTheHostClock)
{
    MonoManager& manager = GetMonoManager();
    ConsoleCapture log(LogEntries::kCollect);
    // The start is read as 100 and the end as 103, which gives the 3.000 seconds expected below.
    // Had the reload used the game clock, it would have seen 5 both times and printed 0.000.
    g_ReloadClock = 100.0;
    SetHostClockSource(&ReloadClock);
    SetTimeSinceStartupSource(&FixedGameClock);
    EXPECT_EQ(0, manager.ReloadAssembly());
    g_ReloadClock = 103.0; // the first stage took the time; the second reads the clock once, at its end
    EXPECT_FALSE(manager.EndReloadAssembly(std::vector<bool>{true, false, true}));
    // Both sources are dropped before the log check, so later tests don't go on reading a clock
    // that stands at 103. The checks above are EXPECTs, which let the test reach this point even
    // when they fail.
    SetTimeSinceStartupSource(nullptr);
    SetHostClockSource(nullptr);
    EXPECT_TRUE(log.Contains("- Completed reload, in  3.000 seconds\n")) << log.Text();
}

namespace
{

// A preload whose Perform has no effect: integrated turns true only when its main thread step has
// run, which is what the reload test wants to see.
class IntegrationProbe : public PreloadManagerOperation
{
public:
    void Perform() override {}
    void IntegrateMainThread() override
    {
        integrated = true;
        MarkDone();
    }
    bool HasIntegrateMainThread() override { return true; }

    std::atomic<bool> integrated{false};
};

// Runs the whole reload in its required order. An ASSERT that fails in here returns from this
// helper only and the calling test goes on, so callers still reach their own clean-up.
void ReloadEngineAndTestScripts(MonoManager& manager)
{
    ASSERT_EQ(0, manager.ReloadAssembly());
    EXPECT_FALSE(manager.LoadAssemblies(std::vector<bool>{true, false, true}));
    manager.RebuildClassIDToScriptingClass();
    manager.SetupCommonClasses();
}

} // namespace

TEST(MonoManagerLoad, AReloadFirstIntegratesThePreloadsAndStopsTheLoadingThread)
{
    ConsoleCapture log(LogEntries::kCollect);
    IntegrationProbe* probe = new IntegrationProbe;
    GetPreloadManager().AddToQueue(probe);
    GetPreloadManager().UpdatePreloading(false);
    ReloadEngineAndTestScripts(GetMonoManager());
    EXPECT_TRUE(probe->integrated.load());
    EXPECT_TRUE(probe->IsDone());
    EXPECT_FALSE(GetPreloadManager().IsThreadRunning());
    // The test keeps using the probe after queueing it, so it gives it up only once both flags
    // have been read.
    probe->Release();
}

// Global because the release hook that fills it is a lambda without captures.
std::vector<int> g_Released;

TEST(MonoManagerLoad, AReloadReleasesScriptComponentsByExecutionOrderThenID)
{
    ConsoleCapture log(LogEntries::kCollect);
    MonoScript* late = CreateMonoScriptForClass(TestClass("PlainStart"));
    MonoScript* early = CreateMonoScriptForClass(TestClass("DerivedStart"));
    late->SetExecutionOrder(10);
    early->SetExecutionOrder(-5);
    std::vector<int> ids;
    // By position the execution orders are 10, 0 (no script), -5 and 10, so the release order must
    // start with ids[2], then ids[1]. The last two tie and fall back to instance ID: were they -2
    // and -8, ids[3] would go before ids[0]. The cast on nullptr gives the braced list a single
    // element type.
    for (MonoScript* script : {late, static_cast<MonoScript*>(nullptr), early, late})
    {
        ScriptComponentStandIn* behaviour = ProduceObject<ScriptComponentStandIn>();
        behaviour->m_Script = script;
        ids.push_back(behaviour->GetInstanceID());
    }

    // Taken as a copy, since the next statement writes through the reference that
    // GetScriptBridgeHooks returns; a saved reference would change along with it.
    const ScriptBridgeHooks savedBridge = GetScriptBridgeHooks();
    const ScriptBehaviourAccess savedAccess = GetScriptBehaviourAccess();
    GetScriptBridgeHooks().getScriptExecutionOrder = [](Object& behaviour)
    {
        auto* script = static_cast<MonoScript*>(static_cast<ScriptComponentStandIn&>(behaviour).m_Script.Get());
        return script != nullptr ? script->GetExecutionOrder() : 0;
    };
    // Starts from the saved access so that only releaseScriptInstance is replaced and the other
    // entries keep working during the reload.
    ScriptBehaviourAccess access = savedAccess;
    access.releaseScriptInstance = [](Object& behaviour) { g_Released.push_back(behaviour.GetInstanceID()); };
    SetScriptBehaviourAccess(access);
    g_Released.clear();

    ReloadEngineAndTestScripts(GetMonoManager());
    SetScriptBehaviourAccess(savedAccess);
    GetScriptBridgeHooks() = savedBridge;

    std::vector<int> order;
    // The reload may also release behaviours this test did not make, so just the IDs made above
    // are kept, in the order they were released.
    for (int id : g_Released)
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            order.push_back(id);
    // The two of one script go by instance ID, ascending (made ones count down).
    EXPECT_EQ((std::vector<int>{ids[2], ids[1], std::min(ids[0], ids[3]), std::max(ids[0], ids[3])}), order);
    // The components go before the two scripts they point to.
    for (int id : ids)
        DestroySingleObject(InstanceIDToObject(id));
    DestroySingleObject(early);
    DestroySingleObject(late);
}

TEST(MonoManagerClasses, LookupsByNameAndAssembly)
{
    MonoManager& manager = GetMonoManager();
    ScriptingClassPtr staticCalls = manager.FindClassInLoadedImages("ScriptTests", "StaticCalls");
    ASSERT_NE(nullptr, staticCalls);
    EXPECT_EQ(staticCalls, manager.GetClass("ScriptingTestScripts.dll", "ScriptTests", "StaticCalls"));
    // The class library is searched first and by assembly name outside the list.
    EXPECT_EQ(mono_get_string_class(), manager.FindClassInLoadedImages("System", "String"));
    EXPECT_EQ(mono_get_string_class(), manager.GetClass("mscorlib.dll", "System", "String"));
    // This name is in the assembly list but has no image, while Unknown.dll below is not listed at
    // all; both give null.
    EXPECT_EQ(nullptr, manager.GetClass("NeverLoaded.dll", "ScriptTests", "StaticCalls"));
    EXPECT_EQ(nullptr, manager.GetClass("Unknown.dll", "ScriptTests", "StaticCalls"));

    EXPECT_EQ(kTestScriptsAssembly, manager.GetAssemblyIndex("ScriptingTestScripts.dll"));
    EXPECT_EQ(kTestScriptsAssembly, manager.GetAssemblyIndex(manager.GetAssemblyImage(kTestScriptsAssembly)));
    EXPECT_EQ(-1, manager.GetAssemblyIndex("Unknown.dll"));

    EXPECT_NE(nullptr, GetBuiltinScriptingClass("MonoBehaviour"));
    ConsoleCapture log(LogEntries::kCollect);
    // StaticCalls lives in the test scripts, so the lookup of engine classes misses it. The true
    // argument keeps that miss out of the log. Its check has to come before the second call,
    // because the capture keeps growing and that call does log.
    EXPECT_EQ(nullptr, GetBuiltinScriptingClass("StaticCalls", true));
    EXPECT_FALSE(log.Contains("couldn't be found"));
    EXPECT_EQ(nullptr, GetBuiltinScriptingClass("StaticCalls"));
    EXPECT_TRUE(log.Contains("Mono Class StaticCalls couldn't be found! This might lead to random crashes later on!"));
}

TEST(MonoManagerClasses, CommonClassesTable)
{
    const CommonScriptingClasses& common = GetMonoManager().GetCommonClasses();
    EXPECT_EQ(GetBuiltinScriptingClass("MonoBehaviour"), common.Class(kCommonMonoBehaviour));
    EXPECT_EQ(mono_get_int32_class(), common.Class(kCommonInt32));
    EXPECT_EQ(mono_get_enum_class(), common.Class(kCommonEnum));
    EXPECT_EQ(mono_array_class_get(mono_get_single_class(), 1), common.Class(kCommonFloatArray));
    // One class fills two slots of the table, so a change to either entry has to keep them equal.
    EXPECT_EQ(common.Class(kCommonEvent), common.Class(kCommonEventSecondCopy));
    ASSERT_NE(nullptr, common.Method(kCommonSetProjectFolder));
    EXPECT_STREQ("SetProjectFolder", mono_method_get_name(common.Method(kCommonSetProjectFolder)->monoMethod));
    EXPECT_NE(nullptr, common.Method(kCommonIEnumeratorMoveNext));
    EXPECT_NE(nullptr, GetBuiltinScriptingClass("OrvexEngine.Serialization", "FormerlySerializedAsAttribute", true));
    EXPECT_NE(nullptr, common.Class(kCommonFormerlySerializedAsAttribute));
    EXPECT_EQ(GetBuiltinScriptingClass("WWW"), common.Class(kCommonWWW));
    EXPECT_EQ(GetBuiltinScriptingClass("OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", true),
              common.Class(kCommonGameCenterPlatform));
    // Entries of modules this engine assembly lacks stay null without a report.
    EXPECT_EQ(nullptr, common.Method(kCommonFireBannerWasClicked));
    EXPECT_EQ(nullptr, common.Slot(kCommonUnused101));
    EXPECT_EQ(nullptr, common.Slot(kCommonUnused102));
}

TEST(MonoManagerClasses, AMissingRequiredEntryIsReported)
{
    ConsoleCapture log(LogEntries::kCollect);
    // A required entry that is missing yields null and a log line, and the caller carries on. The
    // second lookup names a class that exists, so its report is about the method and not the type.
    EXPECT_EQ(nullptr, GetRequiredScriptingType(GetMonoManager(), "OrvexEngine.dll", "OrvexEngine", "Missing"));
    EXPECT_EQ(nullptr,
              GetRequiredScriptingMethod(GetMonoManager(), "OrvexEngine.dll", "OrvexEngine", "Application", "Missing"));
    EXPECT_TRUE(log.Contains("Unable to find type [OrvexEngine.dll]OrvexEngine.Missing")) << log.Text();
    EXPECT_TRUE(log.Contains("Unable to find method Missing in [OrvexEngine.dll]OrvexEngine.Application"))
        << log.Text();
}

// The two directions are not inverses. Several native IDs can share one managed class, but a class
// gives back a single ID: the tag manager's ID leads to Object, and Object leads to
// kObjectClassID.
TEST(MonoManagerClasses, ClassIDTablesMapNativeOnlyClassesToTheirNearestBase)
{
    MonoManager& manager = GetMonoManager();
    ScriptingClassPtr component = GetBuiltinScriptingClass("Component");
    ScriptingClassPtr behaviour = GetBuiltinScriptingClass("Behaviour");
    EXPECT_EQ(component, manager.ClassIDToScriptingClass(kComponentClassID));
    EXPECT_EQ(behaviour, manager.ClassIDToScriptingClass(kBehaviourClassID));
    EXPECT_EQ(GetBuiltinScriptingClass("Transform"), manager.ClassIDToScriptingClass(kTransformClassID));
    // The tag manager has no managed class: it maps to Object, which keeps its own ID.
    EXPECT_EQ(GetBuiltinScriptingClass("Object"), manager.ClassIDToScriptingClass(kTagManagerClassID));
    EXPECT_EQ(kComponentClassID, manager.ScriptingClassToClassID(component));
    EXPECT_EQ(kObjectClassID, manager.ScriptingClassToClassID(GetBuiltinScriptingClass("Object")));
    // Vector3 is a managed type with no native class ID, which is answered with -1. Feeding that
    // -1 back in gives null, as the next check shows.
    EXPECT_EQ(-1, manager.ScriptingClassToClassID(GetBuiltinScriptingClass("Vector3")));
    EXPECT_EQ(nullptr, manager.ClassIDToScriptingClass(-1));
    // The table size is the first index past the end, so valid IDs run from 0 to size - 1 and both
    // sides of the range are covered.
    EXPECT_EQ(nullptr, manager.ClassIDToScriptingClass(manager.GetClassIDTableSize()));
}

TEST(MonoManagerCalls, StaticCallsByNameReportWhatIsMissing)
{
    ScriptingClassPtr staticCalls = TestClass("StaticCalls");
    MonoClassField* counter = mono_class_get_field_from_name(staticCalls, "Counter");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), staticCalls);
    // The counter is static and may already have been raised, so the test compares two readings
    // instead of expecting a fixed value.
    int before = 0;
    mono_field_static_get_value(vtable, counter, &before);
    // Null is also what a failed call returns, so this result alone proves nothing; the counter
    // going up by one shows that Bump ran.
    EXPECT_EQ(nullptr, CallStaticScriptMethod(staticCalls, "Bump", nullptr));
    int after = 0;
    mono_field_static_get_value(vtable, counter, &after);
    EXPECT_EQ(before + 1, after);

    ConsoleCapture log(LogEntries::kCollect);
    EXPECT_EQ(nullptr, CallStaticScriptMethod(staticCalls, "Missing", nullptr));
    EXPECT_TRUE(log.Contains("Couldn't call method Missing in class StaticCalls because it wasn't found."));
    EXPECT_EQ(nullptr, CallStaticScriptMethodByClassName("NoSuchClass", "Run", nullptr));
    EXPECT_TRUE(log.Contains("Couldn't call method Run because the class NoSuchClass or method couldn't be found."));
}

TEST(ScriptingObjectPeers, WrappersAndTheEngineNullRule)
{
    Orvex::GameObject* live = ProduceObject<Orvex::GameObject>();
    Orvex::GameObject* doomed = ProduceObject<Orvex::GameObject>();
    ScriptingObjectPtr liveWrapper = ScriptingWrapperFor(live);
    ScriptingObjectPtr doomedWrapper = ScriptingWrapperFor(doomed);
    ASSERT_NE(nullptr, liveWrapper);
    EXPECT_EQ(liveWrapper, ScriptingWrapperFor(live)) << "the wrapper is created once";
    EXPECT_EQ(live->GetInstanceID(), ScriptingObjectGetInstanceID(liveWrapper));
    EXPECT_EQ(live, ScriptingObjectGetCachedPtr(liveWrapper));

    // A second managed object naming the same native object through its instance ID only.
    ScriptingObjectPtr twin = ScriptingInstantiateObject(mono_object_get_class(liveWrapper));
    // Only the ID is set on the twin and its cached pointer is left alone, so finding it alive
    // depends on resolving the instance ID to the native object.
    ScriptingObjectSetInstanceID(twin, live->GetInstanceID());
    EXPECT_TRUE(IsScriptingObjectAlive(twin));

    // Destroying the native object clears the cached pointer in its wrapper. The wrapper itself
    // remains as a managed object, and the rule below makes it equal to null.
    DestroySingleObject(doomed);
    EXPECT_EQ(nullptr, ScriptingObjectGetCachedPtr(doomedWrapper));
    EXPECT_FALSE(IsScriptingObjectAlive(doomedWrapper));

    EXPECT_TRUE(CompareBaseObjects(nullptr, doomedWrapper));
    EXPECT_TRUE(CompareBaseObjects(doomedWrapper, doomedWrapper));
    EXPECT_FALSE(CompareBaseObjects(liveWrapper, doomedWrapper));
    // Two different managed objects count as equal because they name the same native one;
    // comparing their addresses would say otherwise.
    EXPECT_TRUE(CompareBaseObjects(liveWrapper, twin));

    // The managed == of engine objects reaches the same rule through its internal call.
    ScriptingInvocation equal(TestClass("StaticCalls"), "AreEqual");
    equal.Arguments().AddObject(liveWrapper);
    equal.Arguments().AddObject(twin);
    ScriptingObjectPtr result = equal.Invoke();
    // The result is a boxed bool, so it has to be non-null before it is unboxed.
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(*static_cast<MonoBoolean*>(mono_object_unbox(result)));

    DestroySingleObject(live);
    // The twin's ID has not changed, but it no longer leads to a native object, so the twin is now
    // dead as well.
    EXPECT_FALSE(IsScriptingObjectAlive(twin));
}

TEST(ScriptingObjectPeers, ProjectFolderReachesTheStackTraceUtility)
{
    ScriptingClassPtr utility = GetBuiltinScriptingClass("StackTraceUtility");
    MonoClassField* field = mono_class_get_field_from_name(utility, "projectFolder");
    MonoString* folder = nullptr;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), utility), field, &folder);
    // The test sets nothing itself: the folder must already have reached the managed field, with
    // the slash at its end.
    EXPECT_EQ(GetWorkingDirectory() + "/", ScriptingStringToStdString(folder));
}

TEST(ScriptingObjectPeers, TrackedRecordsKeepOneManagedHandle)
{
    ScriptingClassPtr curve = GetBuiltinScriptingClass("AnimationCurve");
    TrackedReferenceRecord record;
    // Without a record there is nowhere to keep the handle, so the answer is null and no object is
    // made.
    EXPECT_EQ(nullptr, GetOrCreateTrackedScriptingObject(nullptr, curve));
    ScriptingObjectPtr first = GetOrCreateTrackedScriptingObject(&record, curve);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(0u, record.handle);
    // The second call finds the handle stored in the record and returns its target; a new object
    // here would mean two managed owners for one record.
    EXPECT_EQ(first, GetOrCreateTrackedScriptingObject(&record, curve));
    // The managed handle's first field points back at the record.
    MonoClassField* pointer = mono_class_get_field_from_name(curve, "m_Ptr");
    void* stored = nullptr;
    mono_field_get_value(first, pointer, &stored);
    EXPECT_EQ(&record, stored);
    // The curve's finalizer deletes what its pointer names: this record lives on the stack.
    void* none = nullptr;
    mono_field_set_value(first, pointer, &none);
    // Freed only after the pointer has been cleared: from here on the curve may be collected, and
    // its finalizer must not find the record's address.
    ScriptingGCHandleFree(record.handle);
}

TEST(MonoManagerClasses, SystemTypesResolveToTheirClasses)
{
    ScriptingTypeRegistry& types = GetMonoManager().GetTypeRegistry();
    ScriptingClassPtr staticCalls = TestClass("StaticCalls");
    MonoReflectionType* systemType = mono_type_get_object(mono_domain_get(), mono_class_get_type(staticCalls));
    // A System.Type is itself a managed object, hence the cast. The registry gets from it to the
    // same class pointer that the lookup by name returned.
    EXPECT_EQ(staticCalls, types.GetTypeFromSystemType(reinterpret_cast<ScriptingObjectPtr>(systemType)));
    EXPECT_EQ(nullptr, types.GetTypeFromSystemType(nullptr));
    // Misses are cached too, and answered the same way.
    EXPECT_EQ(nullptr, types.GetType("ScriptingTestScripts.dll", "ScriptTests", "Nope"));
    EXPECT_EQ(nullptr, types.GetType("ScriptingTestScripts.dll", "ScriptTests", "Nope"));
    // A cached miss for Nope must not affect another name in the same assembly and namespace.
    EXPECT_EQ(staticCalls, types.GetType("ScriptingTestScripts.dll", "ScriptTests", "StaticCalls"));
}

// Writes through the native setters and reads through Mono's field access, so a change of layout
// on one side alone shows up as a wrong value here.
TEST(ScriptingObjectPeers, NativeAndManagedAgreeOnTheEngineObjectFields)
{
    ScriptingClassPtr engineObject = GetBuiltinScriptingClass("Object");
    MonoClassField* instanceID = mono_class_get_field_from_name(engineObject, "m_InstanceID");
    MonoClassField* cachedPtr = mono_class_get_field_from_name(engineObject, "m_CachedPtr");
    ASSERT_NE(nullptr, instanceID);
    ASSERT_NE(nullptr, cachedPtr);
    // Right behind the runtime's object header, in this order.
    EXPECT_EQ(sizeof(MonoObject), mono_field_get_offset(instanceID));
    EXPECT_LT(mono_field_get_offset(instanceID), mono_field_get_offset(cachedPtr));

    ScriptingObjectPtr object = ScriptingInstantiateObject(GetBuiltinScriptingClass("Component"));
    ScriptingObjectSetInstanceID(object, -1234);
    // A made-up address: it is stored and compared but never followed. The field is cleared at the
    // end so the object isn't left pointing at nothing real.
    ScriptingObjectSetCachedPtr(object, reinterpret_cast<Object*>(0x1000));
    std::int32_t managedID = 0;
    void* managedPtr = nullptr;
    mono_field_get_value(object, instanceID, &managedID);
    mono_field_get_value(object, cachedPtr, &managedPtr);
    EXPECT_EQ(-1234, managedID);
    EXPECT_EQ(reinterpret_cast<void*>(0x1000), managedPtr);
    ScriptingObjectSetCachedPtr(object, nullptr);
}

} // namespace Orvex

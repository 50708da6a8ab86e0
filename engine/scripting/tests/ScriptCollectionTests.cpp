#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/TextAsset.h"
#include "engine/scripting/tests/ScriptCollectionTestClasses.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/serialize/assets/UnloadUnusedAssets.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

namespace Orvex
{
namespace scripting_test
{

// Transfers the base fields first, then the script reference. The coroutine handles are not
// transferred, so the collector learns of them through getCoroutineObjects instead.
template <class TransferFunction>
void ScriptComponentStandIn::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
}
ORVEX_IMPLEMENT_CLASS(ScriptComponentStandIn)

template <class TransferFunction>
void ReferenceHolderStandIn::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The only field of this class, so its target can be found by a native traversal alone; no
    // managed object takes part.
    transfer.Transfer(m_Reference, "m_Reference");
}
ORVEX_IMPLEMENT_CLASS(ReferenceHolderStandIn)

void RegisterScriptCollectionTestClasses()
{
    RegisterClassWithCallbacks<ScriptComponentStandIn>();
    RegisterClassWithCallbacks<ReferenceHolderStandIn>();
}

// Two of the accessors cast to ScriptComponentStandIn without checking, so they may be given only
// objects of that class.
void InstallStandInBehaviourAccess()
{
    ScriptBehaviourAccess access;
    access.getInstance = [](Object& behaviour)
    { return static_cast<ScriptingObjectPtr>(behaviour.GetCachedScriptingObject()); };
    access.getScriptInstanceID = [](Object& behaviour)
    { return static_cast<ScriptComponentStandIn&>(behaviour).m_Script.GetInstanceID(); };
    access.getCoroutineObjects = [](Object& behaviour, std::vector<ScriptingObjectPtr>& out)
    {
        // Handles are resolved at the time of the call, so a handle that has been freed must also
        // be gone from the vector before the next collection.
        for (std::uint32_t handle : static_cast<ScriptComponentStandIn&>(behaviour).m_CoroutineHandles)
            out.push_back(ScriptingGCHandleGetTarget(handle));
    };
    SetScriptBehaviourAccess(access);
}

namespace
{

// The hide flag bit that SetUp adds to objects it did not make. It is combined with OR, so other
// flags stay: 1 becomes 5.
constexpr int kDontUnload = 4;

// Looks the object up without loading, so that asking about a freed object cannot bring it back.
bool Alive(int instanceID)
{
    return InstanceIDToObjectNoLoad(instanceID) != nullptr;
}

// Invokes a static method, hence the null target object. ASSERT macros return from the function
// they stand in, so the helper returns void, and a failure ends the helper but not the calling
// test.
void CallStatic(const char* className, const char* methodName, int parameterCount, void** arguments)
{
    MonoMethod* method = mono_class_get_method_from_name(TestClass(className), methodName, parameterCount);
    ASSERT_NE(method, nullptr) << className << "." << methodName;
    ScriptingExceptionPtr exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    ASSERT_EQ(exception, nullptr);
}

// For a field of reference type Mono takes the object pointer itself as the value, not the address
// of a variable holding it. Only reference fields may be set through this helper.
void SetField(ScriptingObjectPtr object, const char* name, ScriptingObjectPtr value)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name);
    ASSERT_NE(field, nullptr) << name;
    mono_field_set_value(object, field, value);
}

// Mono copies the field's raw bytes into value, so T must have the size of the managed field:
// std::int32_t for int, MonoBoolean for bool. Statics belong to a class within a domain, which is
// why the vtable is needed.
template <class T>
T GetStatic(const char* className, const char* name)
{
    ScriptingClassPtr klass = TestClass(className);
    T value{};
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass),
                                mono_class_get_field_from_name(klass, name), &value);
    return value;
}

// Passes the address of the value, which is Mono's convention for value types; a reference field
// would need the object pointer itself.
template <class T>
void SetStatic(const char* className, const char* name, T value)
{
    ScriptingClassPtr klass = TestClass(className);
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), klass),
                                mono_class_get_field_from_name(klass, name), &value);
}

class ScriptCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both tables are copied before the install calls below, so that TearDown brings back what
        // was there before the test.
        m_SavedRules = GetScriptComponentHooks();
        m_SavedCollection = GetUnusedAssetScriptHooks();
        InstallScriptingEngineHooks();
        InstallStandInBehaviourAccess();
        // Objects of other tests in this process are not this test's to free.
        Object::FindAllDerivedObjectPointers(kObjectClassID, &m_Protected, false);
        for (Object* object : m_Protected)
        {
            // One entry is pushed for each protected object, in the same order, because TearDown
            // pairs the two vectors by index.
            m_SavedFlags.push_back(object->GetHideFlags());
            object->SetHideFlags(object->GetHideFlags() | kDontUnload);
        }
    }

    void TearDown() override
    {
        // The statics let go first, so the collection that follows can free what a test left in
        // them. The protected objects must still carry their extra flag during that collection, so
        // their flags are restored only after it.
        CallStatic("StaticHolders", "Clear", 0, nullptr);
        UnloadUnusedAssets(true);
        for (std::size_t i = 0; i < m_Protected.size(); ++i)
            m_Protected[i]->SetHideFlags(m_SavedFlags[i]);
        // Cleared only now, because the collection above may still ask for the instances of script
        // components.
        SetScriptBehaviourAccess({});
        GetScriptComponentHooks() = m_SavedRules;
        GetUnusedAssetScriptHooks() = m_SavedCollection;
    }

    // Returns the ID and not the pointer, since the tests ask about the asset after a collection
    // may have freed it.
    static int NewAsset() { return ProduceObject<TextAsset>()->GetInstanceID(); }
    static ScriptingObjectPtr Wrapper(int instanceID)
    {
        return ScriptingWrapperFor(InstanceIDToObjectNoLoad(instanceID));
    }

    // A script component of the test class CollectedScript with its managed instance bound.
    static ScriptComponentStandIn& NewScriptComponent(ScriptingObjectPtr* instanceOut)
    {
        // The new component belongs to no game object. A caller that wants the scene to keep it
        // must add it to one; otherwise only a reference can keep it alive.
        ScriptComponentStandIn* component = ProduceObject<ScriptComponentStandIn>();
        component->m_Script = CreateMonoScriptForClass(TestClass("CollectedScript"));
        *instanceOut = ConnectScriptingWrapper(ScriptingInstantiateObject(TestClass("CollectedScript")), component);
        return *component;
    }

private:
    ScriptComponentHooks m_SavedRules;
    UnusedAssetScriptHooks m_SavedCollection;
    std::vector<Object*> m_Protected;
    std::vector<int> m_SavedFlags;
};

TEST_F(ScriptCollectionTest, AnAssetHeldOnlyByScriptStaticsSurvives)
{
    // The position of a name is the number passed to Hold, so the order must match the cases of
    // that managed method.
    static const char* const kWhere[] = {"static field",  "chain of objects", "static struct",
                                         "array element", "generic list",     "struct array",
                                         "boxed struct",  "thread static",    "static after instance fields"};
    for (int where = 0; where < static_cast<int>(std::size(kWhere)); ++where)
    {
        SCOPED_TRACE(kWhere[where]);
        const int held = NewAsset();
        // Held by nothing, so its loss shows that the collection really ran and that the other
        // asset survived because of its holder.
        const int loose = NewAsset();
        // Mono's invoke takes the address of a value type argument but the object pointer itself
        // for a reference, hence the two different forms.
        void* arguments[] = {&where, Wrapper(held)};
        CallStatic("StaticHolders", "Hold", 2, arguments);

        UnloadUnusedAssets(true);
        EXPECT_TRUE(Alive(held));
        EXPECT_FALSE(Alive(loose));

        // Released inside the loop, so each kind of holder is shown to be the sole reason for
        // survival and the next one starts with empty statics.
        CallStatic("StaticHolders", "Clear", 0, nullptr);
        UnloadUnusedAssets(true);
        EXPECT_FALSE(Alive(held)) << "nothing holds it once the static lets go";
    }
}

TEST_F(ScriptCollectionTest, StaticsAreNotSearchedWhenTheCallerSaysSo)
{
    const int held = NewAsset();
    int where = 0;
    void* arguments[] = {&where, Wrapper(held)};
    CallStatic("StaticHolders", "Hold", 2, arguments);
    // Same setup as case 0 of the test above, with the wrapper still in its static field. Only the
    // argument differs, and the asset is freed.
    UnloadUnusedAssets(false);
    EXPECT_FALSE(Alive(held));
}

TEST_F(ScriptCollectionTest, ScriptComponentsKeepWhatTheirInstanceAndCoroutinesReach)
{
    Orvex::GameObject& gameObject = engine_test::NewGameObject("walker");
    ScriptingObjectPtr instance = nullptr;
    ScriptComponentStandIn& component = NewScriptComponent(&instance);
    gameObject.AddComponentInternal(component);
    const int script = component.m_Script.GetInstanceID();
    const int fieldHeld = NewAsset();
    const int coroutineHeld = NewAsset();
    const int loose = NewAsset();
    SetField(instance, "held", Wrapper(fieldHeld));
    ScriptingObjectPtr coroutine = ScriptingInstantiateObject(TestClass("HeldByCoroutine"));
    SetField(coroutine, "held", Wrapper(coroutineHeld));
    // The instance has no reference to the coroutine object, so the path to this asset runs
    // through the component's handle list alone.
    component.m_CoroutineHandles.push_back(ScriptingGCHandleNew(coroutine, false));

    UnloadUnusedAssets(true);
    EXPECT_TRUE(Alive(component.GetInstanceID()));
    EXPECT_TRUE(Alive(script));
    EXPECT_TRUE(Alive(fieldHeld));
    EXPECT_TRUE(Alive(coroutineHeld));
    EXPECT_FALSE(Alive(loose));

    // The handle is freed and taken off the list together, because the accessor resolves every
    // handle in the list at the next collection.
    ScriptingGCHandleFree(component.m_CoroutineHandles.back());
    component.m_CoroutineHandles.clear();
    UnloadUnusedAssets(true);
    EXPECT_FALSE(Alive(coroutineHeld)) << "the finished coroutine no longer keeps it";
    EXPECT_TRUE(Alive(fieldHeld));
    engine_test::DestroyHierarchy(gameObject);
}

TEST_F(ScriptCollectionTest, AnUnreferencedScriptObjectHearsOnDisableBeforeItIsFreed)
{
    // These statics keep their values between tests in one process, so they are zeroed before the
    // calls are counted.
    SetStatic<std::int32_t>("CollectedScript", "disabled", 0);
    SetStatic<MonoBoolean>("CollectedScript", "aliveWhenDisabled", 0);
    ScriptingObjectPtr instance = nullptr;
    const int withInstance = NewScriptComponent(&instance).GetInstanceID();
    // Has a script but no managed instance. Neither component is added to a game object, so both
    // are freed, yet the count of calls must be 1 and not 2.
    ScriptComponentStandIn* bare = ProduceObject<ScriptComponentStandIn>();
    bare->m_Script = CreateMonoScriptForClass(TestClass("CollectedScript"));
    const int withoutInstance = bare->GetInstanceID();

    UnloadUnusedAssets(true);
    EXPECT_FALSE(Alive(withInstance));
    EXPECT_FALSE(Alive(withoutInstance));
    EXPECT_EQ(GetStatic<std::int32_t>("CollectedScript", "disabled"), 1)
        << "only the component with an instance is told";
    EXPECT_TRUE(GetStatic<MonoBoolean>("CollectedScript", "aliveWhenDisabled"))
        << "told while its native object existed";
}

// The walk of one collection is shared by every script component: an object
// another component's walk already reached is still searched when the
// collector comes to it as a component of its own.
TEST_F(ScriptCollectionTest, AScriptObjectReachedThroughAComponentKeepsWhatItsOwnInstanceHolds)
{
    Orvex::GameObject& gameObject = engine_test::NewGameObject("holder");
    ScriptingObjectPtr holderInstance = nullptr;
    ScriptComponentStandIn& holder = NewScriptComponent(&holderInstance);
    gameObject.AddComponentInternal(holder);
    ScriptingObjectPtr heldInstance = nullptr;
    const int held = NewScriptComponent(&heldInstance).GetInstanceID();
    const int asset = NewAsset();
    const int loose = NewAsset();
    // Builds the chain game object, holder, holder's instance, held instance, asset. The held
    // component is on no game object, so this field is its one link to the scene.
    SetField(holderInstance, "held", heldInstance);
    SetField(heldInstance, "held", Wrapper(asset));

    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "first collection" : "the next, with what the first learnt of the classes");
        UnloadUnusedAssets(true);
        EXPECT_TRUE(Alive(held));
        EXPECT_TRUE(Alive(asset));
    }
    EXPECT_FALSE(Alive(loose));

    // Cutting the first managed link must free both ends of the chain, as the asset was reached
    // only through the held instance.
    SetField(holderInstance, "held", nullptr);
    UnloadUnusedAssets(true);
    EXPECT_FALSE(Alive(held));
    EXPECT_FALSE(Alive(asset));
    engine_test::DestroyHierarchy(gameObject);
}

// The walk thread's hook, counted.
void* (*s_EnterWalkThread)(void*) = nullptr;
// Filled in by the replaced hook on whichever thread calls it, and compared with the test's own
// thread once the collection has returned.
std::thread::id s_WalkThread;
int s_WalkThreadsEntered = 0;

// A scene with enough script components for their walk to run on a thread of
// its own beside the main thread's traversal, and the same scene with every
// walk on the main thread: the same objects are freed. Kept: what only a
// scene script component's instance reaches, what a script object reached so
// holds, and what a script object holds that only a native component reaches
// (the main thread leaves that one to the walk); the rest is freed.
TEST_F(ScriptCollectionTest, TheScriptWalkBesideTheNativeOneFreesTheSameObjects)
{
    constexpr int kComponents = 800;
    const UnusedAssetScriptHooks installed = GetUnusedAssetScriptHooks();
    ASSERT_NE(installed.enterWalkThread, nullptr);
    // The replacement is a lambda stored as a plain function pointer, which cannot capture, so it
    // reaches the installed function through this static.
    s_EnterWalkThread = installed.enterWalkThread;
    struct Case
    {
        const char* name;
        bool beside;
    };
    for (const Case& mode : {Case{"walks beside the main thread", true}, Case{"every walk on the main thread", false}})
    {
        SCOPED_TRACE(mode.name);
        s_WalkThreadsEntered = 0;
        s_WalkThread = {};
        UnusedAssetScriptHooks& hooks = GetUnusedAssetScriptHooks();
        // Each case starts from the installed table, so the hook replaced in the first case does
        // not carry over to the second.
        hooks = installed;
        // The first case counts entries to the walk thread. The second sets the thread context to
        // null, which keeps every walk on the main thread, so the count must stay 0.
        if (mode.beside)
            hooks.enterWalkThread = [](void* context)
            {
                s_WalkThread = std::this_thread::get_id();
                ++s_WalkThreadsEntered;
                return s_EnterWalkThread(context);
            };
        else
            hooks.walkThreadContext = nullptr;

        std::vector<Orvex::GameObject*> scene;
        std::vector<int> held, heldByReached, heldByNativelyReached, loose;
        for (int i = 0; i < kComponents; ++i)
        {
            Orvex::GameObject& gameObject = engine_test::NewGameObject("scripted");
            scene.push_back(&gameObject);
            ScriptingObjectPtr instance = nullptr;
            ScriptComponentStandIn& component = NewScriptComponent(&instance);
            gameObject.AddComponentInternal(component);
            held.push_back(NewAsset());
            SetField(instance, "held", Wrapper(held.back()));
            loose.push_back(NewAsset());
            // True for 16 of the 800 components, and the branch for every hundredth for 8. That
            // makes 808 IDs in held, 816 in loose, 16 in heldByReached and 8 in
            // heldByNativelyReached.
            if (i % 50 == 0)
            {
                // A script object only this instance's field reaches, holding an asset of its own.
                ScriptingObjectPtr reachedInstance = nullptr;
                NewScriptComponent(&reachedInstance);
                heldByReached.push_back(NewAsset());
                SetField(reachedInstance, "held", Wrapper(heldByReached.back()));
                SetField(instance, "held", reachedInstance);
                // Overwriting the field let go of the asset stored in it above, so that asset now
                // counts as loose, and the reached component takes its slot in held.
                loose.push_back(held.back());
                held.back() = ScriptingObjectGetInstanceID(reachedInstance);
            }
            if (i % 100 == 0)
            {
                // A script object that only a native component of the scene references.
                ScriptingObjectPtr nativelyReached = nullptr;
                // Never added to a game object, unlike the holder that refers to it, so it lives
                // only through m_Reference.
                ScriptComponentStandIn& target = NewScriptComponent(&nativelyReached);
                heldByNativelyReached.push_back(NewAsset());
                SetField(nativelyReached, "held", Wrapper(heldByNativelyReached.back()));
                ReferenceHolderStandIn* holder = ProduceObject<ReferenceHolderStandIn>();
                holder->m_Reference = &target;
                gameObject.AddComponentInternal(*holder);
                held.push_back(target.GetInstanceID());
            }
        }

        UnloadUnusedAssets(true);
        const auto count = [](const std::vector<int>& ids)
        { return static_cast<std::size_t>(std::count_if(ids.begin(), ids.end(), Alive)); };
        EXPECT_EQ(count(held), held.size());
        EXPECT_EQ(count(heldByReached), heldByReached.size());
        EXPECT_EQ(count(heldByNativelyReached), heldByNativelyReached.size());
        EXPECT_EQ(count(loose), 0u);
        if (mode.beside)
        {
            EXPECT_EQ(s_WalkThreadsEntered, 1);
            EXPECT_NE(s_WalkThread, std::this_thread::get_id());
        }
        else
            EXPECT_EQ(s_WalkThreadsEntered, 0);

        // Takes the scene apart before the next case, so that case starts without these objects,
        // and shows that the scene was what kept them.
        for (Orvex::GameObject* gameObject : scene)
            engine_test::DestroyHierarchy(*gameObject);
        UnloadUnusedAssets(true);
        EXPECT_EQ(count(held), 0u) << "with the scene gone nothing holds them";
        EXPECT_EQ(count(heldByNativelyReached), 0u);
    }
    GetUnusedAssetScriptHooks() = installed;
}

// The system thread the walks were entered on, each collection's.
std::vector<long> s_WalkSystemThreads;

// Collection after collection the scripts' walk runs beside the main thread on
// the same thread, kept between them, and frees the same: what the scene's
// script components hold stays, what was made loose since the last goes.
TEST_F(ScriptCollectionTest, OneWalkThreadServesCollectionAfterCollection)
{
    constexpr int kComponents = 800;
    constexpr int kCollections = 3;
    const UnusedAssetScriptHooks installed = GetUnusedAssetScriptHooks();
    ASSERT_NE(installed.enterWalkThread, nullptr);
    s_EnterWalkThread = installed.enterWalkThread;
    s_WalkSystemThreads.clear();
    GetUnusedAssetScriptHooks().enterWalkThread = [](void* context)
    {
        // Takes the kernel's thread number, because a std::thread::id may be used again once its
        // thread has ended, which could make a new thread look like the old one.
        s_WalkSystemThreads.push_back(static_cast<long>(syscall(SYS_gettid)));
        return s_EnterWalkThread(context);
    };

    std::vector<Orvex::GameObject*> scene;
    std::vector<int> held;
    for (int i = 0; i < kComponents; ++i)
    {
        Orvex::GameObject& gameObject = engine_test::NewGameObject("scripted");
        scene.push_back(&gameObject);
        ScriptingObjectPtr instance = nullptr;
        gameObject.AddComponentInternal(NewScriptComponent(&instance));
        held.push_back(NewAsset());
        SetField(instance, "held", Wrapper(held.back()));
    }
    const auto alive = [](const std::vector<int>& ids)
    { return static_cast<std::size_t>(std::count_if(ids.begin(), ids.end(), Alive)); };
    for (int collection = 0; collection < kCollections; ++collection)
    {
        SCOPED_TRACE(collection);
        // A new batch for each collection, so every round has 800 assets to free beside the 800 it
        // must keep.
        std::vector<int> loose;
        for (int i = 0; i < kComponents; ++i)
            loose.push_back(NewAsset());
        UnloadUnusedAssets(true);
        EXPECT_EQ(alive(held), held.size());
        EXPECT_EQ(alive(loose), 0u);
    }
    const long mainThread = static_cast<long>(syscall(SYS_gettid));
    // One entry for each collection: fewer would mean a walk that stayed on the main thread
    // without entering the hook. It also makes the call to front() below valid.
    ASSERT_EQ(s_WalkSystemThreads.size(), static_cast<std::size_t>(kCollections));
    for (long walkThread : s_WalkSystemThreads)
    {
        EXPECT_NE(walkThread, mainThread);
        EXPECT_EQ(walkThread, s_WalkSystemThreads.front()) << "each collection started a thread of its own";
    }

    for (Orvex::GameObject* gameObject : scene)
        engine_test::DestroyHierarchy(*gameObject);
    // Put back before the last collection, so that one is not recorded.
    GetUnusedAssetScriptHooks() = installed;
    UnloadUnusedAssets(true);
    EXPECT_EQ(alive(held), 0u) << "with the scene gone nothing holds them";
}

} // namespace
} // namespace scripting_test

} // namespace Orvex

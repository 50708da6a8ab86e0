/*
 * Checks how a script class becomes a MonoScriptCache: its script type, its table of method slots
 * for fixed callbacks and engine messages, and the errors logged for methods whose signatures do
 * not fit. BuiltCache builds a cache, holds one reference to it for its own lifetime and looks up
 * slots. Caches are shared through MonoManager and counted by reference, so building the same
 * class again while one is held gives the same object and logs nothing new. The last test turns to
 * the method registry, which finds methods by name and search flags.
 */
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace scripting_test;

namespace
{

// A cache built for one test and released at its end.
class BuiltCache
{
public:
    // A null class name passes a null class on, which is how the tests ask for the cache of a
    // missing script.
    explicit BuiltCache(const char* className, int context = 0)
        : m_Cache(BuildMonoScriptCache(className != nullptr ? TestClass(className) : nullptr, false, context))
    {
        MonoScriptCache::Retain(m_Cache);
    }
    ~BuiltCache() { MonoScriptCache::Release(m_Cache); }
    // A copy would release the one reference a second time.
    BuiltCache(const BuiltCache&) = delete;
    BuiltCache& operator=(const BuiltCache&) = delete;

    MonoScriptCache* operator->() const { return m_Cache; }
    MonoScriptCache* get() const { return m_Cache; }
    // Gives null for an empty slot, so a string comparison fails with a message instead of
    // crashing.
    const char* SlotMethodName(int slot) const
    {
        ScriptingMethod* method = m_Cache->GetMethod(slot);
        return method != nullptr ? mono_method_get_name(method->monoMethod) : nullptr;
    }
    // Only for slots known to be filled: an empty one would be dereferenced here.
    MonoClass* SlotDeclaringClass(int slot) const
    {
        return mono_method_get_class(m_Cache->GetMethod(slot)->monoMethod);
    }
    // Message slots follow the fixed ones in order of message ID, so ID 0 sits at index
    // kScriptFixedSlotCount.
    ScriptingMethod* MessageSlot(const MessageIdentifier& message) const
    {
        return m_Cache->GetMethod(kScriptFixedSlotCount + message.messageID);
    }

private:
    MonoScriptCache* m_Cache;
};

} // namespace

// A coroutine Start leaves kScriptStart empty, while a plain one fills both slots. An empty
// kScriptStart beside a filled coroutine slot is therefore what marks the coroutine.
TEST(ScriptMethodCache, StartAsACoroutineFillsOnlyTheCoroutineSlot)
{
    BuiltCache coroutine("CoroutineStart");
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, coroutine->scriptType);
    EXPECT_EQ(nullptr, coroutine->GetMethod(kScriptStart));
    EXPECT_STREQ("Start", coroutine.SlotMethodName(kScriptCoroutineStart));
    EXPECT_STREQ("Update", coroutine.SlotMethodName(kScriptUpdate));
    // The table has its full size even though most slots here are empty, so a slot number can be
    // used as an index directly.
    EXPECT_EQ(static_cast<size_t>(kScriptFixedSlotCount + GetMessageHandler().GetMessageCount()),
              coroutine->methods.size());

    BuiltCache plain("PlainStart");
    EXPECT_STREQ("Start", plain.SlotMethodName(kScriptStart));
    EXPECT_STREQ("Start", plain.SlotMethodName(kScriptCoroutineStart));
}

TEST(ScriptMethodCache, TheMostDerivedMethodWins)
{
    BuiltCache derived("DerivedStart");
    EXPECT_EQ(TestClass("DerivedStart"), derived.SlotDeclaringClass(kScriptGUI));
    // DerivedStart has no Start of its own, so this slot is filled from its base class, while the
    // GUI slot above takes the derived class's method.
    EXPECT_EQ(TestClass("PlainStart"), derived.SlotDeclaringClass(kScriptStart));
}

TEST(ScriptMethodCache, WrongSignaturesAreReportedOnceAndLeftOut)
{
    ConsoleCapture log(LogEntries::kCollect);
    BuiltCache bad("BadSignatures", 77);
    EXPECT_EQ(nullptr, bad->GetMethod(kScriptUpdate));
    EXPECT_EQ(nullptr, bad->GetMethod(kScriptLateUpdate));
    EXPECT_EQ(nullptr, bad->GetMethod(kScriptAudioFilterRead));
    // A bad signature empties only its own slot; other methods of the same class stay usable.
    EXPECT_STREQ("OnRenderImage", bad.SlotMethodName(kScriptRenderImageFilter));

    const std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("Script error (BadSignatures): Update() can not take parameters."));
    EXPECT_NE(std::string::npos, text.find("Script error (BadSignatures): LateUpdate() can not be a coroutine."));
    EXPECT_NE(std::string::npos, text.find("Script error(BadSignatures): OnAudioFilterRead.\nThe function "
                                           "parameters have to be of type: Single[] and Int32.\nThe function will be "
                                           "ignored."))
        << text;
    EXPECT_NE(std::string::npos, text.find("Filename: Runtime/Mono/MonoScriptCache Line: 376"));

    // A shared cache is not built again, so nothing is reported twice.
    ConsoleCapture again(LogEntries::kCollect);
    // The first cache is still held at this point. Had it been released, this would build anew and
    // log the errors again.
    BuiltCache same("BadSignatures", 77);
    EXPECT_EQ(bad.get(), same.get());
    EXPECT_EQ(std::string::npos, again.Text().find("Script error"));
}

TEST(ScriptMethodCache, ParameterChecksAcceptBaseClassesAndSystemObject)
{
    // The counterpart to BadSignatures, whose OnAudioFilterRead was left out because of its
    // parameter types.
    BuiltCache filter("GoodFilter");
    EXPECT_STREQ("OnAudioFilterRead", filter.SlotMethodName(kScriptAudioFilterRead));
    EXPECT_STREQ("OnRenderImage", filter.SlotMethodName(kScriptRenderImageFilter));
}

TEST(ScriptMethodCache, MessageHandlersAreCheckedAgainstTheMessageParameter)
{
    ConsoleCapture log(LogEntries::kCollect);
    BuiltCache handlers("MessageHandlers");
    EXPECT_NE(nullptr, handlers.MessageSlot(kCollisionEnter)) << "System.Object takes any parameter";
    EXPECT_NE(nullptr, handlers.MessageSlot(kJointBreak));
    EXPECT_NE(nullptr, handlers.MessageSlot(kBecameVisible));
    // These three each break a different rule: more than one parameter, a parameter where the
    // message carries none, and a parameter of the wrong type.
    EXPECT_EQ(nullptr, handlers.MessageSlot(kTriggerEnter));
    EXPECT_EQ(nullptr, handlers.MessageSlot(kTransformParentChanged));
    EXPECT_EQ(nullptr, handlers.MessageSlot(kParticleCollision));

    const std::string text = log.Text();
    // Reports about messages name the method but not the class, unlike those for the fixed slots.
    EXPECT_NE(std::string::npos, text.find("Script error: OnTriggerEnter\nThe message must have 0 or 1 parameters.\n"
                                           "The message will be ignored."));
    EXPECT_NE(std::string::npos, text.find("Script error: OnTransformParentChanged\nThe message may not have any "
                                           "parameters.\nThe message will be ignored."));
    EXPECT_NE(std::string::npos, text.find("Script error: OnParticleCollision\nThis message parameter has to be of "
                                           "type: GameObject\nThe message will be ignored."))
        << text;
}

TEST(ScriptMethodCache, ScriptTypes)
{
    struct Case
    {
        const char* className;
        int scriptType;
    };
    // The suffix `1 belongs to the metadata name of a generic class with one type parameter; the
    // lookup needs it. The null name stands for a missing class.
    const Case cases[] = {
        {"PlainStart", kScriptTypeMonoBehaviourDerived}, {"Settings", kScriptTypeScriptableObjectDerived},
        {"AbstractScript", kScriptTypeClassIsAbstract},  {"GenericScript`1", kScriptTypeClassIsGeneric},
        {"NotAScript", kScriptTypeNotDerived},           {nullptr, kScriptTypeScriptMissing},
    };
    for (const Case& c : cases)
    {
        BuiltCache cache(c.className);
        EXPECT_EQ(c.scriptType, cache->scriptType) << (c.className ? c.className : "missing");
        if (!IsValidScriptType(c.scriptType))
        {
            // An invalid type has no slot table at all, not one full of empty slots.
            EXPECT_TRUE(cache->methods.empty()) << (c.className ? c.className : "missing");
        }
    }

    // Every missing class shares the one "ClassNotFound" cache.
    BuiltCache first(nullptr);
    // Both are held at once, so equal pointers mean one shared cache and not an address used again
    // after a release.
    BuiltCache second(nullptr);
    EXPECT_EQ(first.get(), second.get());
}

// References are taken and dropped by hand here, since BuiltCache would hide the state between the
// two releases. The expected count also relies on no other holder of a Settings cache being alive.
TEST(ScriptMethodCache, CachesAreSharedAndFreedWithTheirLastUser)
{
    MonoManager& manager = GetMonoManager();
    MonoScriptCache* cache = BuildMonoScriptCache(TestClass("Settings"), false, 0);
    MonoScriptCache::Retain(cache);
    // Copied out now, because the cache can no longer be read after the last Release.
    const std::uint32_t key = cache->key;
    EXPECT_EQ(cache, manager.FindScriptCache(key));

    MonoScriptCache* shared = BuildMonoScriptCache(TestClass("Settings"), false, 0);
    EXPECT_EQ(cache, shared);
    MonoScriptCache::Retain(shared);
    // Two Retain calls leave the count at 3, so one reference is not from a Retain made here; even
    // so, two Release calls are enough to drop the cache from the manager.
    EXPECT_EQ(3, cache->referenceCount.load());

    MonoScriptCache::Release(shared);
    EXPECT_EQ(cache, manager.FindScriptCache(key)) << "releasing one user keeps it";
    MonoScriptCache::Release(cache);
    EXPECT_EQ(nullptr, manager.FindScriptCache(key)) << "releasing both frees it";
}

TEST(ScriptMethodCache, TypeErrorMessages)
{
    EXPECT_EQ("The referenced script on this Behaviour is missing!", ScriptTypeErrorMessage(-7, "Foo"));
    EXPECT_EQ("The class named 'Foo' is generic. Generic MonoBehaviours are not supported!",
              ScriptTypeErrorMessage(-6, "Foo"));
    // An empty class name is shown as 'Unknown'.
    EXPECT_EQ("The class named 'Unknown' does not exist!", ScriptTypeErrorMessage(-3, ""));
    EXPECT_EQ("The class named 'Foo' is not yet initialized!", ScriptTypeErrorMessage(-1, "Foo"));
    // Code 0 is a valid type and gives no message. The valid range ends at 2, as the next two
    // checks show.
    EXPECT_EQ("", ScriptTypeErrorMessage(0, "Foo"));
    EXPECT_TRUE(IsValidScriptType(2));
    EXPECT_FALSE(IsValidScriptType(3));
}

TEST(ScriptMethodRegistry, BaseClassesAndFlags)
{
    ScriptingMethodRegistry& registry = GetMonoManager().GetMethodRegistry();
    ScriptingClassPtr derived = TestClass("Derived");
    EXPECT_NE(nullptr, registry.GetMethod(derived, "OnlyInBase"));
    EXPECT_EQ(nullptr, registry.GetMethod(derived, "OnlyInBase", kSearchDontLookInBaseClasses));
    EXPECT_NE(nullptr, registry.GetMethod(derived, "Own", kSearchDontLookInBaseClasses));

    // A cached record that the flags exclude is searched for again.
    ScriptingMethod* instance = registry.GetMethod(derived, "Own", kSearchInstanceOnly);
    ASSERT_NE(nullptr, instance);
    // The record found above is an instance method and must not be returned for a static-only
    // search. The same pointer on the next line shows that this miss did not overwrite it.
    EXPECT_EQ(nullptr, registry.GetMethod(derived, "Own", kSearchStaticOnly));
    EXPECT_EQ(instance, registry.GetMethod(derived, "Own"));
    EXPECT_NE(nullptr, registry.GetMethod(derived, "StaticInBase", kSearchStaticOnly | kSearchNoParameters));

    // A miss is remembered: one runtime search per class and name.
    EXPECT_EQ(nullptr, registry.GetMethod(derived, "NoSuchMethod"));
    EXPECT_EQ(nullptr, registry.GetMethod(derived, "NoSuchMethod"));

    std::vector<ScriptingMethod*> all;
    registry.AllMethodsIn(derived, all, kSearchInstanceOnly | kSearchDontLookInBaseClasses);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(all.empty());
    for (ScriptingMethod* method : all)
        EXPECT_EQ(derived, mono_method_get_class(method->monoMethod));
}

} // namespace Orvex

/*
 * Checks the helpers between engine code and Mono scripts: raising exceptions from native code,
 * converting strings, reading objects, arrays, classes and stack traces, and the hooks through
 * which the component rules ask about scripts. Tests of raising go in a circle: a test invokes a
 * managed method, which calls back into a native function here that raises, and the managed side
 * returns what it caught as text. The other tests call the helpers directly on classes from the
 * test scripts. The component hooks are shared by the whole process, so a test that installs them
 * saves a copy first and puts it back.
 */
#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/shaders/FastPropertyName.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex
{
namespace scripting_test
{
namespace
{

// Kept outside the raising function because a managed exception leaves that function without
// running C++ destructors; a local string there would never free its memory.
std::string g_RaiseText;

// The internal call behind ScriptTests.NativeRaise.Raise.
void RaiseFromNative(int which, MonoString* text)
{
    // Each call overwrites the text, so the message pointer taken from it holds only until the
    // next raise.
    g_RaiseText = ScriptingStringToStdString(text);
    const char* message = g_RaiseText.c_str();
    // The cases that call a raiser directly have no break: control leaves through the exception
    // and does not reach the next case. The cases with a break call something that can return.
    switch (which)
    {
    case 0:
        RaiseOrvexException("%s", message);
    case 1:
        RaiseNullException("%s", message);
    case 2:
        RaiseArgumentException("%s", message);
    case 3:
        RaiseIndexOutOfRangeException("%s", message);
    case 4:
        RaiseSecurityException("%s", message);
    case 5:
        RaiseSystemException("InvalidOperationException", "%s", message);
    case 6:
        RaiseScriptingException("System.IO", "IOException", "%s", message);
    case 7:
        RaiseNullExceptionForObject();
    // The typed null picks the pointer form of the check. A null check carries no text of its own,
    // so the script sees "(null)" as the message whatever was passed in.
    case 8:
        ScriptingNullCheck(static_cast<Object*>(nullptr));
        break;
    case 9:
        ScriptingNullCheckInt(0);
        break;
    // Both checks get a value that is not null or zero, so they fall through quietly, the call
    // returns to the script and Catch answers "returned".
    case 10:
        ScriptingNullCheck(message);
        ScriptingNullCheckInt(1);
        break;
    case 11:
        GetScriptComponentHooks().raiseOrvexException(g_RaiseText);
        break;
    default:
        break;
    }
}

// Runs one raiser by way of the script and returns Catch's answer: "Namespace.Class|message" for a
// caught exception, "returned" when nothing was raised. Catch is static, hence the null instance
// in the invoke.
std::string CatchRaised(int which, const std::string& text)
{
    MonoMethod* method = mono_class_get_method_from_name(TestClass("NativeRaise"), "Catch", 2);
    // Mono takes a value type argument as a pointer to the value, but a reference type argument as
    // the object itself: the int goes in by address, the string does not.
    void* arguments[] = {&which, CreateScriptingStringFromStdString(text)};
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    // The raised exception has to be handled inside Catch. One that arrives here escaped the
    // script, and the returned text would say nothing about it.
    EXPECT_EQ(exception, nullptr);
    return ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(result));
}

// Registered before any test runs: the warm-up tests compile the scripts'
// methods, and a call compiled before its registration stays missing.
class RaiseCallEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The name has no parameter list, so nothing checks the native function against the
        // managed declaration: a change to the parameters of one has to be made in the other.
        mono_add_internal_call("ScriptTests.NativeRaise::Raise", reinterpret_cast<const void*>(&RaiseFromNative));
    }
};
::testing::Environment* const s_RaiseCall = ::testing::AddGlobalTestEnvironment(new RaiseCallEnvironment);

using RaiseTest = ::testing::Test;

TEST_F(RaiseTest, EachRaiserReachesTheScriptWithItsClassAndMessage)
{
    const ScriptComponentHooks saved = GetScriptComponentHooks();
    // Raiser 11 goes through the hook table, so the engine's hooks have to be in place before the
    // loop.
    InstallScriptingEngineHooks();
    // Raiser 7 is left out of the table because its message is the runtime's own and can't be
    // compared whole.
    const struct
    {
        int which;
        const char* expected;
    } cases[] = {
        {0, "OrvexEngine.OrvexException|lap 3"},
        {1, "System.NullReferenceException|lap 3"},
        {2, "System.ArgumentException|lap 3"},
        {3, "System.IndexOutOfRangeException|lap 3"},
        {4, "System.Security.SecurityException|lap 3"},
        {5, "System.InvalidOperationException|lap 3"},
        {6, "System.IO.IOException|lap 3"},
        {8, "System.NullReferenceException|(null)"},
        {9, "System.NullReferenceException|(null)"},
        {10, "returned"},
        {11, "OrvexEngine.OrvexException|lap 3"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CatchRaised(entry.which, "lap 3"), entry.expected) << "raiser " << entry.which;
    // The runtime fills in its own text for an empty message; only the class is ours.
    EXPECT_EQ(CatchRaised(7, "").rfind("System.NullReferenceException|", 0), 0u);
    // Reached even when a case fails, since the checks above are EXPECTs and do not leave the
    // test.
    GetScriptComponentHooks() = saved;
}

// The message has to be longer than the buffer for this to test anything: 6000 characters go in,
// and the buffer's size less one, for the terminator, come out.
TEST_F(RaiseTest, ALongMessageIsCutToTheBuffer)
{
    const std::string result = CatchRaised(0, std::string(6000, 'x'));
    const std::string prefix = "OrvexEngine.OrvexException|";
    ASSERT_EQ(result.rfind(prefix, 0), 0u);
    EXPECT_EQ(result.size() - prefix.size(), static_cast<size_t>(kScriptExceptionMessageSize - 1));
}

TEST(ScriptStringHelpers, ConversionsBothWays)
{
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingString(std::string(257, 'a').c_str())), std::string(257, 'a'));
    // The two bytes C3 A9 are one character, é. A hex escape swallows every hex digit after it, so
    // the letter that follows in these literals must not be one of a to f.
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingString("a\xC3\xA9z")), "a\xC3\xA9z");
    EXPECT_EQ(ScriptingStringToStdString(nullptr), "");

    // The length counts UTF-8 bytes, not characters: 4 takes "grid", while 1 on the two-byte é
    // below leaves half a character, and the whole string reads as empty.
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingStringWithLength("grid position", 4)), "grid");
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingStringWithLength("\xC3\xA9", 1)), "")
        << "cut inside a character";
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingStringWithLength(nullptr, 3)), "");
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingStringEntry(nullptr)), "");

    // No length is passed for UTF-16, so the closing 0 is what ends the string.
    const std::uint16_t utf16[] = {'p', 0xE9, 't', 0};
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingStringFromUTF16(utf16)), "p\xC3\xA9t");
    // Null text still makes a real, empty string object. Reading it back could not show that,
    // because a null string reads as "" too; hence the separate checks for the pointer and the
    // length.
    EXPECT_NE(CreateScriptingStringFromUTF16(nullptr), nullptr);
    EXPECT_EQ(GetScriptingStringLength(CreateScriptingStringFromUTF16(nullptr)), 0);
}

TEST(ScriptStringHelpers, AsciiCopyStopsAtTheFirstWideUnit)
{
    // 0x80 is the first value past ASCII. A count of 2 stops before it and passes; a count of 4
    // includes it and fails.
    const std::uint16_t units[] = {'l', 'a', 0x80, 'p'};
    EXPECT_TRUE(IsAsciiUTF16(units, 2));
    EXPECT_FALSE(IsAsciiUTF16(units, 4));
    // The dashes show which bytes the copy touched: it writes 'l' and 'a', stops at 0x80, and
    // leaves the last two as they were, with no terminator added.
    char bytes[4] = {'-', '-', '-', '-'};
    EXPECT_FALSE(CopyAsciiUTF16(bytes, units, 4));
    EXPECT_EQ(std::string(bytes, 4), "la--") << "bytes before the wide unit are written";
    EXPECT_TRUE(CopyAsciiUTF16(bytes, units, 2));
}

TEST(ScriptStringHelpers, ShaderPropertyIDsOfShortLongAndWideNames)
{
    // 301 bytes with the underscore, to take the conversion well past a short name.
    const std::string longName = "_" + std::string(300, 'L');
    for (const std::string& name : {std::string("_MainTex"), longName, std::string("_Gl\xC3\xA4nz")})
    {
        SCOPED_TRACE(name.substr(0, 16));
        const int id = ShaderPropertyIDFromScriptingString(CreateScriptingStringFromStdString(name));
        // The script's string and the native name have to arrive at the same ID, and the ID has to
        // lead back to the full name, so a name cut short or wrongly converted on the way shows up
        // here.
        EXPECT_EQ(id, FastPropertyName(name.c_str()).id);
        EXPECT_STREQ(FastPropertyName::GetName(id), name.c_str());
    }
    EXPECT_EQ(ShaderPropertyIDFromScriptingString(nullptr), -1);
}

TEST(ScriptObjectHelpers, NullReferencesReadAsNothing)
{
    EXPECT_EQ(GetScriptingArrayLength(nullptr), 0);
    EXPECT_EQ(ScriptingObjectGetInstanceID(ScriptingNull()), 0);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(ScriptingNull()), nullptr);
    EXPECT_FALSE(ScriptingObjectIsBoxedTrue(nullptr));
    EXPECT_EQ(ScriptingObjectGetClass(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassToTypeObject(nullptr), nullptr);
    EXPECT_EQ(ScriptingTypeObjectToRegisteredType(nullptr), nullptr);
    // Nothing to compare: the test passes if the call returns.
    ScriptingRunDefaultConstructor(nullptr);
}

TEST(ScriptObjectHelpers, ArrayElementsReadAndWritten)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_object_class(), 3);
    ScriptingObjectPtr text = reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("pit"));
    SetScriptingArrayObjectElement(array, 2, text);
    EXPECT_EQ(GetScriptingArrayLength(array), 3);
    EXPECT_EQ(GetScriptingArrayLengthUnchecked(array), 3);
    EXPECT_EQ(GetScriptingArrayObjectElement(array, 2), text);
    // Mono clears a new array, so a slot that was not written reads as null.
    EXPECT_EQ(GetScriptingArrayObjectElement(array, 0), nullptr);
    EXPECT_EQ(*GetScriptingArrayObjectElementAddress(array, 2), text);

    // For plain values the caller gives the element size, and it has to match the array's class:
    // index 3 with 4-byte elements lies 12 bytes into the data. A wrong size would address another
    // element.
    MonoArray* numbers = mono_array_new(mono_domain_get(), mono_get_int32_class(), 4);
    *static_cast<std::int32_t*>(GetScriptingArrayElementAddress(numbers, 3, sizeof(std::int32_t))) = 17;
    EXPECT_EQ(mono_array_get(numbers, std::int32_t, 3), 17);
}

TEST(ScriptObjectHelpers, DefaultConstructorRunsOnlyWhenTheClassHasOne)
{
    // Mono copies the field's raw bytes into the local, so the local's type has to match the
    // script's field, an int.
    auto valueOf = [](ScriptingObjectPtr object)
    {
        std::int32_t value = 0;
        mono_field_get_value(object, mono_class_get_field_from_name(mono_object_get_class(object), "value"), &value);
        return value;
    };
    ConsoleCapture log(LogEntries::kCollect);
    // Instantiating only allocates the object; the constructor is a separate step, and 42 appears
    // only after it ran.
    ScriptingObjectPtr with = ScriptingInstantiateObject(TestClass("WithDefaultConstructor"));
    ScriptingRunDefaultConstructor(with);
    EXPECT_EQ(valueOf(with), 42);

    ScriptingObjectPtr without = ScriptingInstantiateObject(TestClass("WithoutDefaultConstructor"));
    // Starts as a non-null pointer on purpose: the check below then proves that the helper clears
    // the exception even when there is no constructor to run.
    ScriptingExceptionPtr exception = reinterpret_cast<ScriptingExceptionPtr>(without);
    ScriptingInvokeDefaultConstructor(without, &exception);
    EXPECT_EQ(exception, nullptr);
    ScriptingRunDefaultConstructor(without);
    EXPECT_EQ(valueOf(without), 0);
    EXPECT_TRUE(log.Entries().empty()) << log.Text();

    // The running form reports a constructor's exception to the console, as exactly one entry, and
    // returns normally; the invoking form used above hands the exception to its caller instead.
    ScriptingRunDefaultConstructor(ScriptingInstantiateObject(TestClass("ThrowingConstructor")));
    ASSERT_EQ(log.Entries().size(), 1u) << log.Text();
    EXPECT_NE(log.Entries()[0].message.find("constructor failed"), std::string::npos);
}

TEST(ScriptObjectHelpers, ExceptionInfoCarriesMessageAndTrace)
{
    ScriptingExceptionPtr exception = nullptr;
    ScriptingInvokeDefaultConstructor(ScriptingInstantiateObject(TestClass("ThrowingConstructor")), &exception);
    ASSERT_NE(exception, nullptr);
    ExceptionInfo info;
    ExtractExceptionInfo(exception, info);
    EXPECT_NE(info.message.find("InvalidOperationException: constructor failed"), std::string::npos) << info.message;
    EXPECT_NE(info.rawStackTrace.find("ThrowingConstructor"), std::string::npos) << info.rawStackTrace;
    // File and line come from the stack trace text, which has them only when the script assembly's
    // debug symbols are loaded.
    EXPECT_NE(info.file.find("HelperScripts.cs"), std::string::npos) << info.file;
    EXPECT_GT(info.line, 0);
}

TEST(ScriptStackTraces, FileAndLineOfTheScriptsOwnFrame)
{
    // A frame under Assets wins even when a library frame stands above it, as in the first case,
    // and its backslashes become slashes. With no such frame the library's location is used; with
    // no "(at file:line)" at all the answer is false.
    const struct
    {
        const char* trace;
        bool found;
        const char* file;
        int line;
    } cases[] = {
        {"Lib.Call () (at /opt/lib/Call.cs:12)\nGame.Run () (at Assets\\Game\\Run.cs:40)\n", true, "Assets/Game/Run.cs",
         40},
        {"Game.Run () (at Assets/Run.cs:7)\nLib.Call () (at /opt/lib/Call.cs:12)\n", true, "Assets/Run.cs", 7},
        {"Lib.Call () (at /opt/lib/Call.cs:12)\n", true, "/opt/lib/Call.cs", 12},
        {"Game.Run () [0x00001] in <unknown>:0\n", false, "untouched", -1},
        {"", false, "untouched", -1},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.trace);
        // Starting values that no trace produces, so the failing cases show that the outputs are
        // left alone.
        std::string file = "untouched";
        int line = -1;
        EXPECT_EQ(GetFileAndLineFromStackTrace(entry.trace, line, file), entry.found);
        EXPECT_EQ(file, entry.file);
        EXPECT_EQ(line, entry.line);
    }
    std::string path = "C:\\Game\\Run.cs";
    ConvertBackslashesToSlashes(path);
    EXPECT_EQ(path, "C:/Game/Run.cs");
}

TEST(ScriptClassQueries, AttributesListsAndTypes)
{
    ScriptingClassPtr marked = TestClass("Marked");
    ScriptingClassPtr tag = TestClass("TagAttribute");
    ScriptingClassPtr serializeField = GetEngineScriptingClass("SerializeField");
    ASSERT_NE(serializeField, nullptr);
    EXPECT_TRUE(ScriptingClassHasAttribute(marked, tag));
    EXPECT_FALSE(ScriptingClassHasAttribute(TestClass("Node"), tag));
    MonoClassField* kept = mono_class_get_field_from_name(marked, "kept");
    EXPECT_TRUE(ScriptingFieldHasAttribute(marked, kept, serializeField));
    // The field is not public, yet its attribute is found: the lookup does not depend on access.
    EXPECT_FALSE(ScriptingFieldIsPublic(mono_field_get_flags(kept)));
    EXPECT_TRUE(
        ScriptingFieldIsPublic(mono_field_get_flags(mono_class_get_field_from_name(TestClass("Node"), "next"))));
    EXPECT_TRUE(ScriptingMethodHasAttribute(mono_class_get_method_from_name(marked, "Kept", 0), tag));
    EXPECT_FALSE(ScriptingMethodHasAttribute(mono_class_get_method_from_name(marked, "Kept", 0), serializeField));

    // The backtick and 1 are part of the runtime's name for a generic class with one type
    // parameter; this is the open List, with no element type chosen.
    ScriptingClassPtr list = mono_class_from_name(mono_get_corlib(), "System.Collections.Generic", "List`1");
    EXPECT_TRUE(IsGenericListClass(list));
    EXPECT_FALSE(IsGenericListClass(marked));
    ASSERT_NE(GetGenericListSecondField(list), nullptr);
    EXPECT_EQ(GetGenericListSecondField(marked), nullptr);

    ScriptingObjectPtr type = ScriptingClassToTypeObject(marked);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(ScriptingTypeObjectToRegisteredType(type), marked);
    EXPECT_STREQ(ScriptingClassGetAssemblyName(marked), "ScriptingTestScripts");
    EXPECT_EQ(ScriptingClassGetParent(TestClass("Derived")), TestClass("Base"));
    EXPECT_TRUE(ScriptingClassIsValueType(TestClass("Pair")));

    MonoBoolean yes = 1;
    MonoBoolean no = 0;
    // Boxing copies as many bytes as the class says, so each local has the exact size of its
    // class. The boxed int 1 must not count as true: the object's class matters, not just a
    // nonzero value.
    std::int32_t one = 1;
    EXPECT_TRUE(ScriptingObjectIsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &yes)));
    EXPECT_FALSE(ScriptingObjectIsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &no)));
    EXPECT_FALSE(ScriptingObjectIsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_int32_class(), &one)));

    ScriptingClassPtr withEnum = TestClass("WithEnum");
    // The enum is named with its namespace, the class that holds the field without it.
    EXPECT_EQ(FormatUnsupportedEnumMessage(withEnum, mono_class_get_field_from_name(withEnum, "small")),
              "Unsupported enum type 'ScriptTests.SmallEnum' used for field 'small' in class 'WithEnum'");
}

TEST(ScriptClassQueries, MethodsOfAClassInItsOwnOrder)
{
    ScriptingMethodRegistry& registry = GetMonoManager().GetMethodRegistry();
    std::vector<ScriptingMethod*> methods;
    CollectScriptingMethods(TestClass("Derived"), registry, methods);
    std::vector<std::string> names;
    for (ScriptingMethod* method : methods)
        names.push_back(ScriptingMethodGetName(method->monoMethod));
    // The inherited methods of Base are absent, and the constructor counts as a method.
    EXPECT_EQ(names, (std::vector<std::string>{".ctor", "Own"})) << "the class's own methods only, in its order";

    // Starts from Object's ToString and resolves it on a string object, so the method that comes
    // back has to be String's override and not the one passed in.
    ScriptingMethod* toString =
        registry.GetMethodForNative(mono_class_get_method_from_name(mono_get_object_class(), "ToString", 0));
    ScriptingObjectPtr text = reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("x"));
    ScriptingMethod* own = ScriptingObjectGetVirtualMethod(text, *toString, registry);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(mono_method_get_class(own->monoMethod), mono_get_string_class());
    EXPECT_TRUE(ScriptingMethodIsInstance(*own));
}

TEST(ScriptComponentRuleHooks, AnswerFromTheLoadedScripts)
{
    const ScriptComponentHooks saved = GetScriptComponentHooks();
    InstallScriptingEngineHooks();
    const ScriptComponentHooks& hooks = GetScriptComponentHooks();
    // These script objects belong to the test, which destroys them at the end.
    MonoScript* plain = CreateMonoScriptForClass(TestClass("PlainStart"));
    MonoScript* abstractScript = CreateMonoScriptForClass(TestClass("AbstractScript"));
    MonoScript* settings = CreateMonoScriptForClass(TestClass("Settings"));

    EXPECT_EQ(hooks.getScriptClass(*plain), TestClass("PlainStart"));
    // Zero means the class can be used as a component; other codes give the reason it can't, such
    // as -4 for an abstract class.
    EXPECT_EQ(hooks.getScriptTypeCode(*plain), 0);
    EXPECT_EQ(hooks.getScriptTypeCode(*abstractScript), -4);
    EXPECT_NE(hooks.getScriptTypeCode(*settings), 0) << "a scriptable object is no component";
    EXPECT_FALSE(hooks.isEditorScript(*plain));
    EXPECT_TRUE(hooks.isSubclassOf(TestClass("DerivedStart"), TestClass("PlainStart")));
    EXPECT_STREQ(hooks.getClassName(TestClass("PlainStart")), "PlainStart");
    EXPECT_STREQ(hooks.getClassNamespace(TestClass("PlainStart")), "ScriptTests");
    std::vector<ScriptClassHandle> required;
    hooks.getRequiredScriptClasses(TestClass("PlainStart"), required);
    EXPECT_TRUE(required.empty());
    EXPECT_EQ(hooks.getDisallowingScriptClass(TestClass("PlainStart")), nullptr);

    // The component rules answer from these scripts.
    Orvex::GameObject& gameObject = engine_test::NewGameObject("rules");
    std::string error;
    EXPECT_EQ(AddComponent(gameObject, kMonoBehaviourClassID, TestClass("AbstractScript"), &error), nullptr);
    EXPECT_NE(error.find("The script class can't be abstract!"), std::string::npos) << error;
    // Cleared so that the message of the previous refusal can't satisfy the next search.
    error.clear();
    EXPECT_EQ(AddComponent(gameObject, kMonoBehaviourClassID, TestClass("Settings"), &error), nullptr);
    EXPECT_NE(error.find("The script needs to derive from MonoBehaviour!"), std::string::npos) << error;
    Orvex::Component* added = AddComponentByName(gameObject, "PlainStart", &error);
    ASSERT_NE(added, nullptr) << error;
    EXPECT_EQ(added->GetClassID(), kMonoBehaviourClassID);
    // The object goes before the scripts, so its component does not outlive the script it was made
    // from.
    engine_test::DestroyHierarchy(gameObject);

    DestroySingleObject(plain);
    DestroySingleObject(abstractScript);
    DestroySingleObject(settings);
    GetScriptComponentHooks() = saved;
}

} // namespace
} // namespace scripting_test

} // namespace Orvex

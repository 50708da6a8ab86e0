// Levels written by the data builder with script components whose fields are
// set in the description, loaded back through the persistent manager.

#include "engine/base/Files.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/tests/support/ScriptFieldTestSupport.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ScopedTempFolder.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace Orvex
{
namespace scripting_test
{
namespace
{
// A game object holding a script component bound to LevelFields, which holds
// values of several kinds, references to its game object and to itself.
std::string LevelDescription(const std::string& pathName)
{
    // The object numbers are the local IDs that the tests later pass to ID(): 1 is the holder, 3
    // the script component. The entries of m_Component pair a class ID with a reference, so 4 goes
    // with the Transform and 114 with the MonoBehaviour. ExpectDescribedValues repeats these
    // values by hand: a change here needs the same change there.
    return "file \"" + pathName + R"("
object 1 GameObject
  m_Name = "Holder"
  m_IsActive = true
  m_Component = []
  m_Component[0].first = 4
  m_Component[0].second = ref 2
  m_Component[1].first = 114
  m_Component[1].second = ref 3
object 2 Transform
  m_GameObject = ref 1
object 3 MonoBehaviour
  m_GameObject = ref 1
  m_Enabled = 1
  m_Script = ref 4
  baseValue = -9
  flag = 1
  number = 42
  ratio = 0.25
  precise = 2.125
  small = 200
  title = "Finish line"
  mode = 7
  tiny = 200
  v3.x = 1
  v3.y = 2.5
  v3.z = -3
  color.g = 0.5
  color32.rgba = 67305985
  rect.width = 12
  mask.m_Bits = 5
  target = ref 1
  self = ref 3
  inner.count = 3
  inner.label = "inner"
  inner.target = ref 1
  pair.a = 1.5
  pair.b = -2
  numbers = [1, 2, 3]
  names = ["left", "right"]
  flags = [1, 0, 1]
  modes = [7, 0]
  targets = [ref 1]
  pairs = []
  pairs[0].a = 4.5
  pairs[0].b = 6
object 4 MonoScript
  m_ClassName = "LevelFields"
  m_Namespace = "ScriptTests"
  m_AssemblyName = "ScriptingTestScripts.dll"
)";
}

// The UTF-8 buffer belongs to the caller and is released with mono_free once the text is copied. A
// null string gives "<null>", so a comparison fails with readable text instead of crashing.
std::string ManagedText(ScriptingObjectPtr string)
{
    if (string == nullptr)
        return "<null>";
    char* utf8 = mono_string_to_utf8(reinterpret_cast<MonoString*>(string));
    std::string text = utf8;
    mono_free(utf8);
    return text;
}

// A negative count takes the array's whole length; a caller reading a list's backing array passes
// the list's size instead. T must have the size of the managed element, since mono_array_get steps
// by sizeof(T). A null array and an empty one both give an empty vector.
template <class T>
std::vector<T> ManagedValues(ScriptingObjectPtr array, int count = -1)
{
    std::vector<T> values;
    if (array == nullptr)
        return values;
    auto* managed = reinterpret_cast<MonoArray*>(array);
    const int length = count < 0 ? static_cast<int>(mono_array_length(managed)) : count;
    for (int i = 0; i < length; ++i)
        values.push_back(mono_array_get(managed, T, i));
    return values;
}

// A managed list keeps its items in an array that may have spare slots at the end, so _size and
// not the array's length says how many to read.
std::vector<std::string> ManagedStringList(ScriptingObjectPtr list)
{
    std::vector<std::string> texts;
    if (list == nullptr)
        return texts;
    for (ScriptingObjectPtr item :
         ManagedValues<ScriptingObjectPtr>(GetObjectField(list, "_items"), GetField<int>(list, "_size")))
        texts.push_back(ManagedText(item));
    return texts;
}

// Null maps to 0, so a lost reference shows up as a plain mismatch of numbers.
int ReferencedID(ScriptingObjectPtr reference)
{
    return reference != nullptr ? ScriptingObjectGetInstanceID(reference) : 0;
}

// EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. After a
// parse error the test is marked as failed but still goes on with the description as it stands.
DataDescription Parse(const std::string& text)
{
    DataDescription description;
    std::string error;
    EXPECT_TRUE(ParseDataDescription(text, description, error)) << error;
    return description;
}

// The tests share one process and one persistent manager, so the fixture notes each path asked for
// through ID() and takes its objects and IDs out again after the test.
class ScriptLevel : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const std::string& pathName : m_Loaded)
        {
            // The IDs are copied into a set first, so destroying objects can't disturb the loop.
            // An ID may have no object, hence the null test. The path's IDs are forgotten last,
            // after the lookup that depends on them.
            std::set<int> ids;
            GetPersistentManager().GetLoadedInstanceIDsOfPath(pathName, ids);
            for (int id : ids)
            {
                if (Object* object = InstanceIDToObjectNoLoad(id))
                    DestroySingleObject(object);
            }
            GetPersistentManager().UnloadStream(pathName);
            GetPersistentManager().ForgetInstanceIDsOfPath(pathName);
        }
    }

    // The path is noted before the lookup, so TearDown cleans up even when a later assertion ends
    // the check early.
    int ID(const std::string& pathName, int localID)
    {
        m_Loaded.insert(pathName);
        return GetPersistentManager().GetInstanceIDForPath(pathName, localID);
    }

    // Loads the level's script component and checks every value the description set.
    void ExpectDescribedValues(const std::string& pathName)
    {
        // The cast gives null both for an object that did not load and for one of another class. A
        // failed ASSERT leaves just this function; the calling test carries on.
        auto* behaviour = dynamic_cast<MonoBehaviour*>(InstanceIDToObject(ID(pathName, 3)));
        ASSERT_NE(nullptr, behaviour);
        ScriptingObjectPtr fields = behaviour->GetInstance();
        ASSERT_NE(nullptr, fields) << "the component bound its script";
        EXPECT_STREQ("LevelFields", mono_class_get_name(mono_object_get_class(fields)));

        EXPECT_EQ(-9, GetField<int>(fields, "baseValue"));
        EXPECT_EQ(1, GetField<std::uint8_t>(fields, "flag"));
        EXPECT_EQ(42, GetField<int>(fields, "number"));
        EXPECT_EQ(0.25f, GetField<float>(fields, "ratio"));
        EXPECT_EQ(2.125, GetField<double>(fields, "precise"));
        EXPECT_EQ(200, GetField<std::uint8_t>(fields, "small"));
        EXPECT_EQ("Finish line", ManagedText(GetObjectField(fields, "title")));
        EXPECT_EQ(7, GetField<int>(fields, "mode"));
        EXPECT_EQ(200, GetField<std::uint8_t>(fields, "tiny"));
        // A struct field lies inline in the object, so its address is that of its first member and
        // v3 reads as three floats in a row. The same holds below: color[1] is g, and the third
        // float of rect is width.
        const auto v3 = GetField<std::array<float, 3>>(fields, "v3");
        EXPECT_EQ((std::array<float, 3>{1.0f, 2.5f, -3.0f}), v3);
        const auto color = GetField<std::array<float, 4>>(fields, "color");
        EXPECT_EQ(0.5f, color[1]);
        // 67305985 is 0x04030201, four different bytes, so a swapped or lost byte would show.
        EXPECT_EQ(0x04030201u, GetField<std::uint32_t>(fields, "color32"));
        EXPECT_EQ(12.0f, (GetField<std::array<float, 4>>(fields, "rect")[2]));
        EXPECT_EQ(5u, GetField<std::uint32_t>(fields, "mask"));

        // References are compared by instance ID: the file's "ref 1" has become the ID the manager
        // gave to local ID 1 of this path.
        const int holder = ID(pathName, 1);
        EXPECT_EQ(holder, ReferencedID(GetObjectField(fields, "target")));
        EXPECT_EQ(behaviour->GetInstanceID(), ReferencedID(GetObjectField(fields, "self")));

        ScriptingObjectPtr inner = GetObjectField(fields, "inner");
        ASSERT_NE(nullptr, inner);
        EXPECT_EQ(3, GetField<int>(inner, "count"));
        EXPECT_EQ("inner", ManagedText(GetObjectField(inner, "label")));
        EXPECT_EQ(holder, ReferencedID(GetObjectField(inner, "target")));
        // pair holds a float and then a 32-bit integer. The first read takes the float at offset
        // 0; the second views the same eight bytes as two integers and takes the one at offset 4,
        // which is b.
        EXPECT_EQ(1.5f, GetField<float>(fields, "pair"));
        EXPECT_EQ(-2, (GetField<std::array<std::int32_t, 2>>(fields, "pair")[1]));

        EXPECT_EQ((std::vector<int>{1, 2, 3}), ManagedValues<int>(GetObjectField(fields, "numbers")));
        EXPECT_EQ((std::vector<std::string>{"left", "right"}), ManagedStringList(GetObjectField(fields, "names")));
        EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 1}), ManagedValues<std::uint8_t>(GetObjectField(fields, "flags")));
        EXPECT_EQ((std::vector<int>{7, 0}), ManagedValues<int>(GetObjectField(fields, "modes")));
        const auto targets = ManagedValues<ScriptingObjectPtr>(GetObjectField(fields, "targets"));
        // Must stop here on a wrong size, since targets[0] is read next.
        ASSERT_EQ(1u, targets.size());
        EXPECT_EQ(holder, ReferencedID(targets[0]));
        ScriptingObjectPtr pairs = GetObjectField(fields, "pairs");
        ASSERT_NE(nullptr, pairs);
        ASSERT_EQ(1, GetField<int>(pairs, "_size"));
        // Mirrors the managed element: a float and a 32-bit integer, eight bytes without padding.
        // Its size is the step through the array, so a member added to one side alone breaks the
        // read.
        struct Pair
        {
            float a;
            std::int32_t b;
        };
        // The size of 1 was asserted above, so slot 0 is filled; the explicit count leaves out any
        // spare slots.
        const Pair pair = ManagedValues<Pair>(GetObjectField(pairs, "_items"), 1)[0];
        EXPECT_EQ(4.5f, pair.a);
        EXPECT_EQ(6, pair.b);

        // The component is where the game object says.
        auto* holderObject = dynamic_cast<GameObject*>(InstanceIDToObject(holder));
        ASSERT_NE(nullptr, holderObject);
        EXPECT_EQ(holderObject, behaviour->GetGameObjectPtr());
    }

    // A set, because ID() is called several times for one path and the cleanup must run once for
    // it.
    std::set<std::string> m_Loaded;
};

TEST_F(ScriptLevel, BuiltLevelComesBackWithTheScriptFieldValues)
{
    // Starts before the build, so that messages from building and from loading both count.
    ConsoleCapture log(LogEntries::kCollect);
    {
        // The builder is gone before the level is loaded, so the values can't come from its
        // memory.
        DataBuilder builder;
        std::string error;
        ASSERT_TRUE(builder.Build(Parse(LevelDescription("level0")), error)) << error;
        ASSERT_TRUE(builder.WriteAll(DataFolder(), error)) << error;
    }
    ExpectDescribedValues("level0");
    EXPECT_EQ(0u, log.Entries().size()) << "building and loading report nothing\n" << log.Text();
}

TEST_F(ScriptLevel, BuilderRefusesFieldsTheScriptDoesNotHave)
{
    const std::string script = "object 4 MonoScript\n"
                               "  m_ClassName = \"LevelFields\"\n"
                               "  m_Namespace = \"ScriptTests\"\n"
                               "  m_AssemblyName = \"ScriptingTestScripts.dll\"\n";
    struct Case
    {
        std::string behaviour;
        std::string expected;
    };
    // The third case sets number, which LevelFields does have, but without m_Script there is no
    // script to look it up in.
    const Case cases[] = {
        {"object 3 MonoBehaviour\n  m_Script = ref 4\n  number = 1\n  nothere = 3\n", "unknown field nothere"},
        {"object 3 MonoBehaviour\n  m_Script = ref 4\n  inner.nothere = 3\n", "nothere"},
        {"object 3 MonoBehaviour\n  number = 1\n", "unknown field number"},
        {"object 3 MonoBehaviour\n  m_Script = ref 4\n  notSerialized = 1\n", "unknown field notSerialized"},
    };
    for (const Case& c : cases)
    {
        DataBuilder builder;
        std::string error;
        EXPECT_FALSE(builder.Build(Parse("file \"level9\"\n" + c.behaviour + script), error)) << c.behaviour;
        EXPECT_NE(std::string::npos, error.find(c.expected)) << c.behaviour << error;
        EXPECT_NE(std::string::npos, error.find("line 2")) << error;
    }
}

// Runs the command-line builder; its exit status, with its output in out.
int RunBuilder(const std::string& arguments, std::string& out)
{
    // A shell runs this line, so callers quote their paths. Standard error joins the pipe because
    // the tests look for error messages in out.
    const std::string command = std::string("\"") + ORVEX_TEST_DATABUILDER + "\" " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[512];
    // Reads to the end before pclose, so the builder can't stall on a full pipe. A line longer
    // than the buffer arrives in pieces and is joined again in out.
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        out += buffer;
    const int status = pclose(pipe);
    // -1 also stands for a builder ended by a signal; no real exit status is negative, so it can't
    // match an expected one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps a path with spaces as one shell argument. The path itself must hold no double quote,
// dollar sign or backquote, which the shell would still interpret.
std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

TEST_F(ScriptLevel, CommandLineBuilderRunsScriptsWithTheGivenAssemblies)
{
    const engine_test::ScopedTempFolder work("orvex-level");
    const std::string description = work.Path() + "/level.description";
    const std::string text = LevelDescription("level1");
    ASSERT_TRUE(WriteFileBytes(text.data(), text.size(), description));

    std::string out;
    // The data folder appears twice: first as the place of the script assemblies, last as the
    // output, where the level is then loaded from by its name.
    ASSERT_EQ(0, RunBuilder("build --scripts " + Quoted(DataFolder()) + " ScriptingTestScripts.dll " +
                                Quoted(description) + " " + Quoted(DataFolder()),
                            out))
        << out;
    ExpectDescribedValues("level1");
}

TEST_F(ScriptLevel, CommandLineBuilderReportsScriptSetupErrors)
{
    const engine_test::ScopedTempFolder work("orvex-level");
    const std::string description = work.Path() + "/level.description";
    const std::string text = LevelDescription("level2");
    ASSERT_TRUE(WriteFileBytes(text.data(), text.size(), description));
    // This folder doesn't exist beforehand, so its absence at the end shows that none of the cases
    // wrote output.
    const std::string output = Quoted(work.Path() + "/out");
    struct Case
    {
        std::string arguments;
        int status;
        std::string expected;
    };
    // Status 1 marks a build that failed, 2 a malformed argument such as the empty names after
    // "ScriptingTestScripts.dll,,". The second case names just the scripts' assembly, yet the
    // engine's is reported missing. The last has no --scripts, so the first script field in the
    // description is already unknown.
    const Case cases[] = {
        {"build --scripts " + Quoted(DataFolder()) + " Missing.dll " + Quoted(description) + " " + output, 1,
         "no assembly Missing.dll in " + ManagedFolder()},
        {"build --scripts " + Quoted(work.Path()) + " ScriptingTestScripts.dll " + Quoted(description) + " " + output,
         1, "no assembly OrvexEngine.dll"},
        {"build --scripts " + Quoted(DataFolder()) + " ScriptingTestScripts.dll,, " + Quoted(description) + " " +
             output,
         2, "empty assembly name"},
        {"build " + Quoted(description) + " " + output, 1, "unknown field baseValue"},
    };
    for (const Case& c : cases)
    {
        // Fresh for each case: RunBuilder appends, and an earlier case's message could otherwise
        // satisfy a later one.
        std::string out;
        EXPECT_EQ(c.status, RunBuilder(c.arguments, out)) << c.arguments << "\n" << out;
        EXPECT_NE(std::string::npos, out.find(c.expected)) << c.arguments << "\n" << out;
    }
    EXPECT_FALSE(IsDirectoryCreated(work.Path() + "/out")) << "nothing is written after an error";
}

} // namespace
} // namespace scripting_test
} // namespace Orvex

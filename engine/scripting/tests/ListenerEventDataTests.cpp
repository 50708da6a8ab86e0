/*
 * Builds the serialized bytes of an object with two listener events, reads them into a managed
 * holder, fires it and looks at what the saved listeners did to two game objects. The holder is
 * then written out and read into a second instance, which must behave the same.
 */
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/tests/support/ScriptFieldTestSupport.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace scripting_test
{
namespace
{

struct SavedListener
{
    int target;
    const char* method;
    int mode;
    int callState;
    const char* stringArgument;
    bool boolArgument;
};

// A listener event's serialized form: its saved listeners, then its type name.
void AppendEvent(ExpectedBytes& bytes, std::initializer_list<SavedListener> listeners)
{
    bytes.Int(static_cast<std::int32_t>(listeners.size()));
    for (const SavedListener& listener : listeners)
    {
        bytes.Reference(listener.target).String(listener.method);
        // Only the string and boolean arguments vary between listeners; the remaining fields are
        // written as zero or empty but must be present, since the reader goes by position.
        bytes.Reference(0).String("").Int(0).Float(0).String(listener.stringArgument);
        // The single byte is padded so that the integers after it start on an aligned position.
        bytes.Byte(listener.boolArgument ? 1 : 0).Align();
        bytes.Int(listener.mode).Int(listener.callState);
    }
    bytes.String("stored type name");
}

TEST(ListenerEventDataTest, SavedListenersCallTheirTargetsWithTheStoredArguments)
{
    Orvex::GameObject& a = engine_test::NewGameObject("a");
    Orvex::GameObject& b = engine_test::NewGameObject("b");
    ExpectedBytes bytes;
    // The first listener switches a off. The last would switch it on again, so a staying inactive
    // shows that call state 0 is skipped.
    AppendEvent(bytes, {
                           {a.GetInstanceID(), "SetActive", 6, 2, "", false},
                           {b.GetInstanceID(), "NoSuchMethod", 1, 2, "", false},
                           {b.GetInstanceID(), "set_name", 5, 2, "renamed", false},
                           {a.GetInstanceID(), "SetActive", 6, 0, "", true}, // switched off
                       });
    AppendEvent(bytes, {});
    bytes.Int(0);

    ScriptingObjectPtr holder = NewTestInstance("EventHolder");
    ReadScriptFields(holder, bytes.Get());
    ConsoleCapture log(LogEntries::kCollect);
    CallInstance(holder, "Fire", nullptr, 0);

    EXPECT_FALSE(a.IsActive());
    EXPECT_STREQ(b.GetName(), "renamed");
    EXPECT_EQ(GetField<std::int32_t>(holder, "runtimeCalls"), 1) << "runtime listeners still run";
    EXPECT_EQ(log.EntriesContaining("NoSuchMethod"), 1u);

    // The event's saved listeners survive a write and a second read.
    const std::vector<std::uint8_t> written = WriteScriptFields(holder);
    ScriptingObjectPtr copy = NewTestInstance("EventHolder");
    ReadScriptFields(copy, written);
    // The first Fire left a inactive; without this the check below would pass even if the copy
    // called nothing.
    a.Activate();
    CallInstance(copy, "Fire", nullptr, 0);
    EXPECT_FALSE(a.IsActive());
    engine_test::DestroyHierarchy(a);
    engine_test::DestroyHierarchy(b);
}

} // namespace
} // namespace scripting_test
} // namespace Orvex

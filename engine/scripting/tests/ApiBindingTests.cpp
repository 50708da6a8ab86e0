/*
 * Checks native code that managed bindings rely on: the memory layout of value types shared with
 * managed code, the return of the unhandled exception handler on a worker thread, and which URLs
 * count as openable. The layout and URL tests run over tables, so a new type or URL needs just a
 * new row.
 */
#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ApplicationPaths.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

// Declared by hand at global scope with C linkage, since the name must match the exported symbol
// exactly.
extern "C" void OrvexEngine_UnhandledExceptionHandler_NativeUnhandledExceptionHandler();

namespace Orvex
{
using namespace scripting_test;

namespace
{

struct Layout
{
    const char* type;
    int nativeSize;
    const char* firstField;
    const char* lastField;
    // Counted from the start of the value, without an object header: z of a Vector3 follows two
    // 4-byte floats, so it is 8.
    int lastOffset;
};

} // namespace

// Internal calls take these values by address: the managed layout the runtime
// reports must equal the native record's on this platform.
TEST(ApiBindings, ManagedValueTypesHaveTheNativeLayouts)
{
    const Layout layouts[] = {
        {"Vector3", sizeof(Vector3f), "x", "z", 8},
        {"Quaternion", sizeof(Quaternionf), "x", "w", 12},
        {"Matrix4x4", sizeof(Matrix4x4f), "m00", "m33", 60},
        {"Color", sizeof(ColorRGBAf), "r", "a", 12},
        {"Color32", sizeof(ColorRGBA32), "r", "a", 3},
        {"Vector4", 16, "x", "w", 12},
        {"Rect", 16, "m_XMin", "m_Height", 12},
        {"Bounds", 24, "m_Center", "m_Extents", 12},
    };
    MonoImage* engine = GetMonoManager().GetAssemblyImage(kEngineAssembly);
    for (const Layout& layout : layouts)
    {
        MonoClass* klass = mono_class_from_name(engine, "OrvexEngine", layout.type);
        ASSERT_NE(nullptr, klass) << layout.type;
        EXPECT_EQ(layout.nativeSize, mono_class_value_size(klass, nullptr)) << layout.type;
        // The runtime gives field offsets as in a boxed object, header included, even for value
        // types. With a 16-byte header, z of Vector3 is reported at 16 + 8 = 24, while the value
        // size above leaves the header out.
        const int header = static_cast<int>(sizeof(MonoObject));
        EXPECT_EQ(header,
                  static_cast<int>(mono_field_get_offset(mono_class_get_field_from_name(klass, layout.firstField))))
            << layout.type;
        EXPECT_EQ(header + layout.lastOffset,
                  static_cast<int>(mono_field_get_offset(mono_class_get_field_from_name(klass, layout.lastField))))
            << layout.type;
    }
}

TEST(ApiBindings, UnhandledExceptionHandlerReturnsOnAWorkerThread)
{
    bool returned = false;
    std::thread worker(
        [&returned]
        {
            OrvexEngine_UnhandledExceptionHandler_NativeUnhandledExceptionHandler();
            returned = true;
        });
    // The join orders the worker's write before the read below, so a plain bool is enough. It also
    // has to come before the captured local goes out of scope.
    worker.join();
    EXPECT_TRUE(returned);
}

TEST(ApiBindings, OpenableURLs)
{
    // The rows fix that the scheme's case does not matter, a space is accepted, mailto needs an
    // address after it, https needs its slashes, and a control character is refused. The \x01
    // escape ends at the dot, which is not a hex digit.
    const struct
    {
        const char* url;
        bool openable;
    } cases[] = {
        {"http://example.com", true},     {"HTTPS://example.com/a b", true},
        {"mailto:a@example.com", true},   {"mailto:", false},
        {"https:example.com", false},     {"ftp://example.com", false},
        {"file:///etc/hosts", false},     {"; rm -rf ~", false},
        {"https://a\x01.example", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.openable, IsOpenableURL(c.url)) << c.url;
}

} // namespace Orvex

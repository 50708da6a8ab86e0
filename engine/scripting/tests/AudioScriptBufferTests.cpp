#include "engine/audio/AudioScriptBuffers.h"
#include "engine/scripting/ScriptingRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

namespace Orvex
{
// The audio module's two arrays for scripts, here where the runtime runs: a
// filter array of one small mixer block (248 frames of eight channels) handed
// out shorter keeps its whole capacity through collections that hand out the
// young generation again.
TEST(AudioScriptBuffers, AShortenedSmallFilterArrayKeepsItsTailThroughCollections)
{
    constexpr int kCapacity = 248 * 8;
    AudioScriptBuffers buffers;
    ASSERT_TRUE(buffers.Create(mono_domain_get(), kCapacity));
    ScriptingArrayPtr whole = buffers.GetFilterArray(kCapacity);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(ScriptingObjectIsYoung(reinterpret_cast<ScriptingObjectPtr>(whole)));
    EXPECT_FALSE(ScriptingObjectIsYoung(reinterpret_cast<ScriptingObjectPtr>(buffers.GetReaderArray(16))));
    float* samples = AudioScriptBuffers::Elements(whole);
    for (int i = 0; i < kCapacity; ++i)
        samples[i] = static_cast<float>(i);

    ScriptingArrayPtr shortened = buffers.GetFilterArray(64);
    ASSERT_EQ(shortened, whole);
    EXPECT_EQ(mono_array_length(shortened), 64u);
    for (int round = 0; round < 4; ++round)
    {
        for (int i = 0; i < 20000; ++i)
            mono_array_new(mono_domain_get(), mono_get_byte_class(), 24);
        mono_gc_collect(0);
    }
    EXPECT_EQ(AudioScriptBuffers::Elements(buffers.GetFilterArray(kCapacity)), samples) << "never moved";
    int changed = 0;
    for (int i = 0; i < kCapacity; ++i)
        changed += samples[i] != static_cast<float>(i);
    EXPECT_EQ(changed, 0);
}

} // namespace Orvex

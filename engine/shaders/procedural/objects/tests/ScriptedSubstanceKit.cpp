/*
 * Stands in for the substance kit: it records calls, returns the error codes a test has scripted
 * and hands out made-up handles and identifiers. Operations that can fail ask Answer for their
 * code and give out a result only when it is 0. Linker and engine handles are counted up on
 * creation and down on release, so a test can see whether each one was given back.
 */
#include "engine/shaders/procedural/objects/tests/ScriptedSubstanceKit.h"

namespace Orvex::procedural_test
{
// Calls are counted per operation, from 1. A failure scripted for one call number wins over a
// standing one: with "push" set to fail on call 2 with code 7, the first push returns 0, the
// second 7 and the third 0 again, unless a standing failure exists.
int ScriptedSubstanceKit::Answer(const std::string& operation)
{
    const int call = ++calls[operation];
    auto once = failOnCall.find(operation);
    if (once != failOnCall.end() && once->second.first == call)
        return once->second.second;
    auto always = failures.find(operation);
    return always == failures.end() ? 0 : always->second;
}

int ScriptedSubstanceKit::InitLinkerContext(void** context, uint32_t version, int platform)
{
    const int code = Answer("init");
    *context =
        code == 0 && version == kSubstanceLinkerVersion && platform == kSubstanceLinkerPlatform ? &m_Token : nullptr;
    // A wrong version or platform gives 99 and no context, even when no failure is scripted.
    return *context != nullptr ? 0 : (code != 0 ? code : 99);
}

int ScriptedSubstanceKit::SetLinkerCallback(void*, int slot, SubstanceCollisionCallback callback)
{
    const int code = Answer("callback");
    // A callback for another slot is accepted but not kept.
    if (code == 0 && slot == kSubstanceCollisionCallbackSlot)
        m_Callback = callback;
    return code;
}

int ScriptedSubstanceKit::CreateLinkerHandle(void** handle, void*)
{
    const int code = Answer("handle");
    *handle = code == 0 ? &m_Token : nullptr;
    if (code == 0)
        ++liveLinkerHandles;
    return code;
}

int ScriptedSubstanceKit::PushAssemblyMemory(void* handle, const void*, size_t)
{
    const int code = Answer("push");
    if (code == 0 && m_Callback != nullptr)
    {
        // Collisions are reported from inside the push, before it returns, so the caller must be
        // ready for them by then.
        for (const CollisionScript& collision : collisionsOnPush)
            m_Callback(handle, collision.kind, collision.previous, collision.next);
        // Each scripted collision is reported once, not again on the next push.
        collisionsOnPush.clear();
    }
    return code;
}

int ScriptedSubstanceKit::ShuffleOutput(void*, uint32_t* newIdentifier, int pixelFormat, int mipmaps, int mode,
                                        const SubstanceChannelDescriptor& descriptor)
{
    // Recorded before the answer is known, so failed calls appear in the list as well.
    shuffles.push_back({pixelFormat, mipmaps, mode, descriptor});
    const int code = Answer("shuffle");
    // A failed shuffle leaves the caller's identifier alone and uses up no number.
    if (code == 0)
        *newIdentifier = nextOutputIdentifier++;
    return code;
}

int ScriptedSubstanceKit::ConstifyInput(void*, uint32_t identifier, const int32_t values[4])
{
    constified.push_back({identifier, std::vector<int32_t>(values, values + 4)});
    return Answer("constify");
}

int ScriptedSubstanceKit::SelectOutputs(void*, int mode, uint32_t identifier)
{
    selects.push_back({mode, identifier});
    return Answer("select");
}

// The caller gets a pointer into linkedBinary, not a copy, so it must not free it or use it after
// that member changes.
int ScriptedSubstanceKit::Link(void*, const void** data, size_t* size)
{
    const int code = Answer("link");
    *data = code == 0 ? linkedBinary.data() : nullptr;
    *size = code == 0 ? linkedBinary.size() : 0;
    return code;
}

int ScriptedSubstanceKit::ReleaseLinkerHandle(void*)
{
    // Releases cannot be scripted to fail.
    --liveLinkerHandles;
    return 0;
}

int ScriptedSubstanceKit::ReleaseLinkerContext(void*)
{
    // Later pushes report no collisions until a callback is set again.
    m_Callback = nullptr;
    return 0;
}

int ScriptedSubstanceKit::InitEngineHandle(void** engineHandle, void*, const void*, size_t)
{
    const int code = Answer("engine");
    *engineHandle = code == 0 ? &m_Token : nullptr;
    if (code == 0)
        ++liveEngineHandles;
    return code;
}

int ScriptedSubstanceKit::ReleaseEngineHandle(void*)
{
    --liveEngineHandles;
    return 0;
}

int ScriptedSubstanceKit::GetInputDescription(void*, uint32_t index, SubstanceInputDescription* description)
{
    // Any index past the list returns 1 and leaves the description untouched, which lets a caller
    // find the end. With two identifiers, 0 and 1 succeed and 2 fails.
    if (index >= linkedInputIdentifiers.size())
        return 1;
    description->identifier = linkedInputIdentifiers[index];
    return 0;
}

} // namespace Orvex::procedural_test

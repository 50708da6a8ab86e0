/*
 * Holds the kit and the engine context that the procedural code shares, starting with a kit that
 * refuses all real work. Because g_Kit points at either an installed kit or the null one, callers
 * use GetSubstanceKit without a null check.
 */
#include "engine/shaders/procedural/objects/SubstanceKit.h"

namespace Orvex
{
namespace
{
constexpr int kNotAvailable = 1;

// Refuses linking and engine calls, but answers 0 to the release calls so cleanup sees no second
// error. Handle and link results are cleared, so a caller does not pick up a stale handle, pointer
// or size.
class NullSubstanceKit final : public SubstanceKit
{
public:
    int InitLinkerContext(void** context, uint32_t, int) override { return Fail(context); }
    int SetLinkerCallback(void*, int, SubstanceCollisionCallback) override { return kNotAvailable; }
    int CreateLinkerHandle(void** handle, void*) override { return Fail(handle); }
    int PushAssemblyMemory(void*, const void*, size_t) override { return kNotAvailable; }
    int ShuffleOutput(void*, uint32_t*, int, int, int, const SubstanceChannelDescriptor&) override
    {
        return kNotAvailable;
    }
    int ConstifyInput(void*, uint32_t, const int32_t[4]) override { return kNotAvailable; }
    int SelectOutputs(void*, int, uint32_t) override { return kNotAvailable; }
    int Link(void*, const void** data, size_t* size) override
    {
        if (data != nullptr)
            *data = nullptr;
        if (size != nullptr)
            *size = 0;
        return kNotAvailable;
    }
    int ReleaseLinkerHandle(void*) override { return 0; }
    int ReleaseLinkerContext(void*) override { return 0; }
    int InitEngineHandle(void** engineHandle, void*, const void*, size_t) override { return Fail(engineHandle); }
    int ReleaseEngineHandle(void*) override { return 0; }
    // A nonzero answer also means there are no more inputs, so loops over the descriptions end at
    // once.
    int GetInputDescription(void*, uint32_t, SubstanceInputDescription*) override { return kNotAvailable; }

private:
    static int Fail(void** out)
    {
        if (out != nullptr)
            *out = nullptr;
        return kNotAvailable;
    }
};

NullSubstanceKit g_NullKit;
SubstanceKit* g_Kit = &g_NullKit;
void* g_EngineContext = nullptr;
} // namespace

SubstanceKit& GetSubstanceKit()
{
    return *g_Kit;
}

// Do not switch kits during a pack: LinkerSession asks for the current kit again when it releases,
// and its handles belong to the kit that made them.
void SetSubstanceKit(SubstanceKit* kit)
{
    g_Kit = kit != nullptr ? kit : &g_NullKit;
}

void* GetSubstanceEngineContext()
{
    return g_EngineContext;
}

void SetSubstanceEngineContext(void* context)
{
    g_EngineContext = context;
}

} // namespace Orvex

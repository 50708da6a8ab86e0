#pragma once

// The procedural-texture kit as packing and generation see it: the linker
// that takes graphs out of packages and links them into one binary, and the
// engine handle created over that binary. Every call answers 0 on success
// and the kit's nonzero error code otherwise. The kit itself is not part of
// the engine; the null kit answers every call with a failure, so procedural
// materials end up broken instead of half-linked.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
// One channel of an output shuffle: which output and channel feed it, and
// the level range applied when the descriptor's level flag is 1.
struct SubstanceChannelSource
{
    uint32_t outputIdentifier = 0;
    int32_t channel = 0;
    float levelLow = 0;
    float levelHigh = 0;
};

// The four channels in the destination texture's byte order.
struct SubstanceChannelDescriptor
{
    SubstanceChannelSource channels[4];
    uint32_t useLevels = 0;
};

struct SubstanceInputDescription
{
    uint32_t identifier = 0;
};

enum SubstanceCollisionKind
{
    kSubstanceCollisionOutput = 0,
    kSubstanceCollisionInput = 1,
};

typedef void (*SubstanceCollisionCallback)(void* linker, int kind, uint32_t previousIdentifier, uint32_t newIdentifier);

constexpr uint32_t kSubstanceLinkerVersion = 0x10001;
constexpr int kSubstanceLinkerPlatform = 19;
constexpr int kSubstanceCollisionCallbackSlot = 4;
constexpr int kSubstanceShuffleMode = 2;
constexpr int kSubstanceSelectReset = 2;
constexpr int kSubstanceSelectOne = 1;

class SubstanceKit
{
public:
    virtual ~SubstanceKit() = default;

    virtual int InitLinkerContext(void** context, uint32_t version, int platform) = 0;
    virtual int SetLinkerCallback(void* context, int slot, SubstanceCollisionCallback callback) = 0;
    virtual int CreateLinkerHandle(void** handle, void* context) = 0;
    virtual int PushAssemblyMemory(void* handle, const void* data, size_t size) = 0;
    virtual int ShuffleOutput(void* handle, uint32_t* newIdentifier, int pixelFormat, int mipmaps, int mode,
                              const SubstanceChannelDescriptor& descriptor) = 0;
    virtual int ConstifyInput(void* handle, uint32_t identifier, const int32_t values[4]) = 0;
    virtual int SelectOutputs(void* handle, int mode, uint32_t identifier) = 0;
    // The binary stays the handle's until the handle is released.
    virtual int Link(void* handle, const void** data, size_t* size) = 0;
    virtual int ReleaseLinkerHandle(void* handle) = 0;
    virtual int ReleaseLinkerContext(void* context) = 0;

    // The data must stay alive while the engine handle lives.
    virtual int InitEngineHandle(void** engineHandle, void* engineContext, const void* data, size_t size) = 0;
    virtual int ReleaseEngineHandle(void* engineHandle) = 0;
    // Nonzero past the last input.
    virtual int GetInputDescription(void* engineHandle, uint32_t index, SubstanceInputDescription* description) = 0;
};

// The kit in use; the null kit unless one was installed.
SubstanceKit& GetSubstanceKit();
// Null restores the null kit. The caller keeps ownership.
void SetSubstanceKit(SubstanceKit* kit);

// The engine context of the generation system; packing does nothing without one.
void* GetSubstanceEngineContext();
void SetSubstanceEngineContext(void* context);

} // namespace Orvex

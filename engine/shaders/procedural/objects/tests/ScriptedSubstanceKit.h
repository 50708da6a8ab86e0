#pragma once

// A procedural-texture kit for tests: records every call, answers each
// operation with a scripted code, hands out new output identifiers, and
// describes the linked inputs from a scripted identifier list.

#include "engine/shaders/procedural/objects/SubstanceKit.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex::procedural_test
{
struct ShuffleCall
{
    int pixelFormat = 0;
    int mipmaps = 0;
    int mode = 0;
    SubstanceChannelDescriptor descriptor;
};

struct CollisionScript
{
    int kind = 0;
    uint32_t previous = 0;
    uint32_t next = 0;
};

class ScriptedSubstanceKit : public SubstanceKit
{
public:
    // Scripted answers by operation name ("init", "callback", "handle", "push", "shuffle", "constify",
    // "select", "link", "engine"); the n-th call of an operation (counted from 1) may fail alone.
    std::map<std::string, int> failures;
    std::map<std::string, std::pair<int, int>> failOnCall; // name -> (call number, code)
    std::vector<uint32_t> linkedInputIdentifiers;          // the engine's input descriptions in order
    std::vector<CollisionScript> collisionsOnPush;         // reported during the next push
    uint32_t nextOutputIdentifier = 1000;

    std::map<std::string, int> calls;
    std::vector<ShuffleCall> shuffles;
    std::vector<std::pair<int, uint32_t>> selects;
    std::vector<std::pair<uint32_t, std::vector<int32_t>>> constified;
    int liveEngineHandles = 0;
    int liveLinkerHandles = 0;
    std::vector<uint8_t> linkedBinary{1, 2, 3, 4, 5, 6, 7, 8};

    int InitLinkerContext(void** context, uint32_t version, int platform) override;
    int SetLinkerCallback(void* context, int slot, SubstanceCollisionCallback callback) override;
    int CreateLinkerHandle(void** handle, void* context) override;
    int PushAssemblyMemory(void* handle, const void* data, size_t size) override;
    int ShuffleOutput(void* handle, uint32_t* newIdentifier, int pixelFormat, int mipmaps, int mode,
                      const SubstanceChannelDescriptor& descriptor) override;
    int ConstifyInput(void* handle, uint32_t identifier, const int32_t values[4]) override;
    int SelectOutputs(void* handle, int mode, uint32_t identifier) override;
    int Link(void* handle, const void** data, size_t* size) override;
    int ReleaseLinkerHandle(void* handle) override;
    int ReleaseLinkerContext(void* context) override;
    int InitEngineHandle(void** engineHandle, void* engineContext, const void* data, size_t size) override;
    int ReleaseEngineHandle(void* engineHandle) override;
    int GetInputDescription(void* engineHandle, uint32_t index, SubstanceInputDescription* description) override;

private:
    int Answer(const std::string& operation);
    SubstanceCollisionCallback m_Callback = nullptr;
    int m_Token = 0;
};

} // namespace Orvex::procedural_test

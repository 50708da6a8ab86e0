#pragma once

// A component that records the engine messages its game object receives, as
// lines "<tag> <message> <argument>" in one list for the process (the tag
// and its space left out when empty). Registered by the tests that use it,
// before the object model starts:
//
//   const bool kRegistered = (engine_test::RegisterMessageRecorder(), true);

#include "engine/core/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
namespace engine_test
{

class MessageRecorder : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(MessageRecorder, Orvex::Component, 228)
public:
    MessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    // Every line recorded so far, by every recorder.
    static std::vector<std::string>& Received();

    std::string m_Tag;
    // Runs after "quit" is recorded.
    std::function<void()> m_OnQuit;

private:
    void OnLevelWasLoaded(MessageData& data);
    void OnFocus(MessageData& data);
    void OnPause(MessageData& data);
    void OnQuit();
    void Record(const std::string& line);
};

void RegisterMessageRecorder();

} // namespace engine_test

} // namespace Orvex

/*
 * Plays a parsed input script through a headless front end, one frame per DeliverFrame call. Each
 * frame's touch batches go into the slots first, then phases are resolved, and only then does the
 * display link fire.
 */
#include "tests/support/hostinput/ScriptedTouchInput.h"

#include "platform/uikit/InputScript.h"

#include <vector>

namespace Orvex::engine_test
{
std::string ScriptedTouchInput::Start(const std::string& script, double fixedStep)
{
    std::vector<platform::uikit::ScriptedInput> entries;
    std::string error;
    // A script that fails to parse returns here, leaving any earlier front end in place.
    if (!platform::uikit::ParseInputScript(script, entries, error))
        return error;
    platform::uikit::HeadlessOptions options;
    options.fixedStep = fixedStep;
    m_FrontEnd = std::make_unique<platform::uikit::HeadlessFrontEnd>(options);
    m_FrontEnd->SetInputScript(std::move(entries));
    return {};
}

void ScriptedTouchInput::DeliverFrame(const TouchView& view)
{
    if (m_FrontEnd == nullptr)
        return;
    std::vector<platform::uikit::ApplicationEvent> events;
    // The polled events are dropped; only the touch batches are used.
    m_FrontEnd->PollEvents(events);
    std::vector<platform::uikit::TouchBatch> batches;
    m_FrontEnd->TakeTouchBatches(batches);
    for (const platform::uikit::TouchBatch& batch : batches)
        UpdateTouchSlots(batch, &view);
    ResolveTouchPhases();
    m_FrontEnd->DisplayLinkFired();
    m_FrontEnd->WaitForRefresh();
}

} // namespace Orvex::engine_test

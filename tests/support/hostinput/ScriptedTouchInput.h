#pragma once

// A headless front end playing an input script for a test program: each
// frame its touches reach the host's touch slots as the application
// controller delivers them, then the display link fires.

#include "host/input/TouchInput.h"
#include "platform/uikit/HeadlessFrontEnd.h"

#include <memory>
#include <string>

namespace Orvex::engine_test
{
class ScriptedTouchInput
{
public:
    // Empty when the script reads (it replaces any earlier one), else why not.
    std::string Start(const std::string& script, double fixedStep);
    // This frame's scripted touches into the view's slots; nothing before Start.
    void DeliverFrame(const TouchView& view);

private:
    std::unique_ptr<platform::uikit::HeadlessFrontEnd> m_FrontEnd;
};

} // namespace Orvex::engine_test

/*
 * Adds the UI class registration, the internal call table and the canvas frame hooks at start, and
 * removes them in reverse order at shutdown, so an addition to one function needs its counterpart
 * in the other. RegisterUIClasses is only handed over as a callback here.
 */
#include "engine/ui/UIModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFrameHooks.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UIInternalCalls.h"

namespace Orvex
{
void RegisterUIClasses()
{
    RegisterClassWithCallbacks<UI::RectTransform>(&UI::RectTransform::InitializeClass);
    RegisterClassWithCallbacks<UI::CanvasGroup>(&UI::CanvasGroup::InitializeClass);
    // Canvas is the only class here that also registers a cleanup callback.
    RegisterClassWithCallbacks<UI::Canvas>(&UI::Canvas::InitializeClass, nullptr, &UI::Canvas::CleanupClass);
    RegisterClassWithCallbacks<UI::CanvasRenderer>(&UI::CanvasRenderer::InitializeClass);
}

void StartUIModule()
{
    AddModuleClassRegistration(&RegisterUIClasses);
    AddInternalCallTable(GetUIInternalCalls());
    UI::InstallCanvasFrameHooks();
}

void ShutdownUIModule()
{
    UI::RemoveCanvasFrameHooks();
    RemoveInternalCallTable(GetUIInternalCalls());
    RemoveModuleClassRegistration(&RegisterUIClasses);
}

} // namespace Orvex

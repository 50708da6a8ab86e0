/*
 * Tracks which ad controllers are on screen in three process-wide lists: the modal stack, the
 * inline views and the views on their way out. Entering a list and the "will" callbacks happen
 * inside the call, while the "did" callbacks are posted to the event queue with the transition's
 * length as their delay. A controller that leaves moves from its own list to the leaving list and
 * stays there until the posted step runs. The lists hold plain pointers and own nothing, so the
 * controller's destructor takes it out of them and drops the token that posted steps check.
 */
#include "cloud/ads/internal/Presentation.h"

#include "cloud/framework/lang/Event.h"
#include "platform/views/Screen.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tmv::ads::internal
{

namespace
{

// Ordered from bottom to top: the back element is the topmost controller.
std::vector<PresentedController*>& modalStack()
{
    static std::vector<PresentedController*> stack;
    return stack;
}

std::vector<PresentedController*>& inlineViews()
{
    static std::vector<PresentedController*> views;
    return views;
}

// Views on their way out: still in the window until the transition ends.
std::vector<PresentedController*>& leavingViews()
{
    static std::vector<PresentedController*> views;
    return views;
}

bool contains(const std::vector<PresentedController*>& list, const PresentedController* c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

void eraseFrom(std::vector<PresentedController*>& list, const PresentedController* c)
{
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Runs `step` on the controller later unless it is gone by then.
void later(PresentedController* controller, float seconds, void (PresentedController::*step)())
{
    // The posted call holds a weak reference, so it neither keeps the token alive nor reaches a
    // controller whose destructor has already reset it.
    std::weak_ptr<PresentedController*> token = controller->token;
    lang::event::postDelay(seconds, lang::event::EXECUTE, std::function<void()>(
                                                              [token, step]
                                                              {
                                                                  if (auto alive = token.lock())
                                                                      ((**alive).*step)();
                                                              }));
}

// Takes the controller out of its list now; it stays in the window until
// its disappearance is reported, `seconds` later.
void leave(std::vector<PresentedController*>& list, PresentedController* controller, float seconds)
{
    // The lists change before the callback: inside viewWillDisappear the controller is no longer
    // topController(), yet inWindow() still answers true.
    eraseFrom(list, controller);
    leavingViews().push_back(controller);
    controller->viewWillDisappear();
    std::weak_ptr<PresentedController*> token = controller->token;
    lang::event::postDelay(seconds, lang::event::EXECUTE, std::function<void()>(
                                                              [token]
                                                              {
                                                                  auto alive = token.lock();
                                                                  if (!alive)
                                                                      return;
                                                                  // Leaving the list comes first, so viewDidDisappear
                                                                  // no longer finds the controller among the leaving
                                                                  // views.
                                                                  eraseFrom(leavingViews(), *alive);
                                                                  (*alive)->viewDidDisappear();
                                                              }));
}

} // namespace

PresentedController::PresentedController() : token(std::make_shared<PresentedController*>(this))
{
}

PresentedController::~PresentedController()
{
    // Posted steps find the token expired from here on. No disappearance callback runs for a
    // controller destroyed while on screen.
    token.reset();
    eraseFrom(modalStack(), this);
    eraseFrom(inlineViews(), this);
    eraseFrom(leavingViews(), this);
}

bool PresentedController::inWindow() const
{
    return contains(modalStack(), this) || contains(inlineViews(), this) || contains(leavingViews(), this);
}

bool PresentedController::presentsAnother() const
{
    // With a stack of A, B this is true for A and false for B; a controller that is not on the
    // stack also gives false.
    const auto& stack = modalStack();
    const auto at = std::find(stack.begin(), stack.end(), this);
    return at != stack.end() && at + 1 != stack.end();
}

namespace presentation
{

void present(PresentedController* controller, bool animated)
{
    if (contains(modalStack(), controller))
        return;
    modalStack().push_back(controller);
    controller->viewWillAppear();
    // Without animation the step is still posted, with a delay of zero, instead of being called
    // here.
    later(controller, animated ? MODAL_SECONDS : 0.0f, &PresentedController::viewDidAppear);
}

void dismiss(PresentedController* controller, bool animated)
{
    auto& stack = modalStack();
    const auto at = std::find(stack.begin(), stack.end(), controller);
    if (at == stack.end())
        return;
    // A copy, because leave() erases from the stack and would invalidate iterators into it. The
    // walk goes from the top down: dismissing B in A, B, C sends off C, then B, and A stays.
    const std::vector<PresentedController*> leaving(at, stack.end());
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
        leave(stack, *it, animated ? MODAL_SECONDS : 0.0f);
}

void addInline(PresentedController* controller, float seconds)
{
    if (contains(inlineViews(), controller))
        return;
    inlineViews().push_back(controller);
    controller->viewWillAppear();
    later(controller, seconds, &PresentedController::viewDidAppear);
}

void removeInline(PresentedController* controller, float seconds)
{
    if (!contains(inlineViews(), controller))
        return;
    leave(inlineViews(), controller, seconds);
}

PresentedController* topController()
{
    return modalStack().empty() ? nullptr : modalStack().back();
}

Rect rootBounds()
{
    const platform::ScreenBounds b = platform::MainScreenBounds();
    // In landscape the longer side becomes the width whichever way the screen reports it: 320x480
    // gives 480x320.
    if (platform::InterfaceIsLandscape())
        return {0, 0, std::max(b.width, b.height), std::min(b.width, b.height)};
    return {0, 0, b.width, b.height};
}

} // namespace presentation

} // namespace tmv::ads::internal

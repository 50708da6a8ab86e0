#pragma once

// Screens that the ads code puts over the game, as a view-controller
// system would: full-screen controllers presented modally on a stack above
// the game, and inline views added to the game's root view. A controller
// hears viewWillAppear at once and viewDidAppear once the transition has
// ended (posted on the framework's queue, after the animation's time when
// animated), and likewise for disappearing. Main thread only.

#include <memory>
#include <string>

namespace tmv::ads::internal
{

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect& o) const = default;
};

class PresentedController
{
public:
    PresentedController();
    virtual ~PresentedController();
    PresentedController(const PresentedController&) = delete;
    PresentedController& operator=(const PresentedController&) = delete;

    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

    // Whether the view lies in the window now.
    bool inWindow() const;
    // Whether a full-screen controller presents another one above it.
    bool presentsAnother() const;

    // Shared with posted completions so that they skip a controller gone.
    std::shared_ptr<PresentedController*> token;
};

namespace presentation
{

// Animation lengths in seconds.
constexpr float MODAL_SECONDS = 0.3f;

// Full screen, above the topmost presented controller.
void present(PresentedController* controller, bool animated);
// Ends a presentation (and any above it); nothing when not presented.
void dismiss(PresentedController* controller, bool animated);
// Inline in the root view; `seconds` is the length of its animation.
void addInline(PresentedController* controller, float seconds);
void removeInline(PresentedController* controller, float seconds);

// The topmost presented controller, or null when the game is on top.
PresentedController* topController();
// The game's root view bounds in points (landscape: the long side first).
Rect rootBounds();

} // namespace presentation

} // namespace tmv::ads::internal

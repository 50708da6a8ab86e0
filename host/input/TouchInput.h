#pragma once

// The touch table: the platform's touch callbacks become the engine's
// frame-stamped touches in 16 fixed slots. Between frames UpdateTouchSlots
// takes each callback; once per frame, before PlayerLoop, ResolveTouchPhases
// settles the frame's phases, moves the emulated mouse (buttons 0-2 follow
// the number of live touches, the position is the mean of the visible ones)
// and samples the game controllers. Main thread only; no allocation.

#include "platform/uikit/InputEvents.h"

#include <cstdint>

namespace Orvex
{
enum TouchPhase : std::int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

// A view touches land on: its bounds size in points and where it sits in the main view.
struct TouchView
{
    float width = 0;
    float height = 0;
    float originX = 0;
    float originY = 0;
    bool multipleTouchEnabled = true;
};

// One touch of a callback, as the platform reports it.
struct TouchEventRecord
{
    std::uint64_t touch = 0; // identity while the finger is down
    const TouchView* view = nullptr;
    TouchPhase phase = kTouchBegan;
    float x = 0, y = 0;                 // location in the view, points, origin top left
    float previousX = 0, previousY = 0; // the previous location in the same view
    double timestamp = 0;               // seconds
    int tapCount = 1;
};

// The script touch record (OrvexEngine.Touch): 40 bytes, these fields in this order.
struct ScriptTouch
{
    std::int32_t fingerId;
    float positionX, positionY;       // screen pixels, origin bottom left
    float rawPositionX, rawPositionY; // view points, origin top left
    float deltaX, deltaY;             // pixels moved since the frame began
    float timeDelta;                  // seconds since the previous event
    std::int32_t tapCount;
    std::int32_t phase;
};
static_assert(sizeof(ScriptTouch) == 40);

inline constexpr int kMaxTouchSlots = 16;

// The application controller's main view; touches of views registered with
// selector 1 are measured in it.
void SetMainTouchView(const TouchView* view);

// One platform callback: the touches that changed and every touch the platform still reports.
void UpdateTouchSlots(const TouchEventRecord* changed, int changedCount, const std::uint64_t* allTouches, int allCount);
// A front end's touch callback, its touches located in the view.
void UpdateTouchSlots(const platform::uikit::TouchBatch& batch, const TouchView* view);
// Once per frame before PlayerLoop, unless the player is paused.
void ResolveTouchPhases();
// Graphics start-up: the frame counter back to 1, every slot free.
void ResetTouchSlots();
// Player shutdown: every slot free, the counter kept.
void ShutdownInput();

// Selector 0: the view's touches are ignored; 1: they are measured in the
// main view; anything else: neither.
void ExcludeViewFromTouches(const TouchView* view, int selector);
void RemoveTouchExclusion(const TouchView* view);

// The touches visible to scripts this frame.
int GetTouchCount();
bool GetTouchAtIndex(int index, ScriptTouch& out);
// Touches not yet ended or cancelled, whatever their frame.
int GetActiveTouchCount();
bool IsMultiTouchEnabled();
std::uint32_t GetTouchFrameCounter();

// View location to engine screen pixels (origin bottom left) with the screen
// manager's size. A view without a size (or none) gives 0 on that axis.
void ConvertTouchPosition(float x, float y, const TouchView* view, float& outX, float& outY);
// The tap count of the index-th visible touch; 0 when there is none.
int GetVisibleTouchTapCount(int index);

// The mouse from the touches; part of ResolveTouchPhases.
void EmulateMouseFromTouches();

} // namespace Orvex

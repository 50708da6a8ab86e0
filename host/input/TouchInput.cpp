/*
 * Turns touch callbacks into per-frame touch records and an emulated mouse. UpdateTouchSlots frees
 * finished slots, merges the changed touches into the table and cancels slots the platform no
 * longer lists; ResolveTouchPhases then settles untouched slots and advances g_Frame, which makes
 * the collected frame visible. The script-facing getters read the table through IsVisible, so they
 * show the frame before the one being collected. Two sets of views decide whether a touch is
 * dropped or measured in the main view.
 */
#include "host/input/TouchInput.h"

#include "engine/base/Log.h"
#include "engine/player/GUIMouseEvents.h"
#include "engine/player/InputManager.h"
#include "engine/player/ScreenManager.h"
#include "host/display/PictureFit.h"
#include "host/input/GameControllers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Orvex
{
namespace
{
// One finger's record, where the frame stamp drives everything: a stamp equal to g_Frame means the
// slot was written in the frame being collected, g_Frame - 1 means scripts can see it, and
// anything older is history.
struct TouchSlot
{
    std::int32_t fingerId = 0;
    float positionX = 0, positionY = 0;
    float rawPositionX = 0, rawPositionY = 0;
    float deltaX = 0, deltaY = 0;
    float timeDelta = 0;
    std::int32_t tapCount = 0;
    TouchPhase phase = kTouchCanceled;
    bool used = false; // the slot holds a touch
    std::uint64_t touch = 0;
    std::uint32_t frame = 0;
    float timestamp = 0;
    std::int32_t pendingPhase = 0; // 0: none (Began is never pending)
};

// Mouse key codes "mouse 0" to "mouse 2".
constexpr int kMouseKey0 = 323;

std::array<TouchSlot, kMaxTouchSlots> g_Slots;
// Starts at 1 so that a cleared slot, stamped 0, counts as older than the current frame and its
// first event resets it.
std::uint32_t g_Frame = 1;
const TouchView* g_MainView = nullptr;
// Ordered sets of at most a few views each (keyboard, banners).
constexpr int kMaxExcludedViews = 16;
std::array<const TouchView*, kMaxExcludedViews> g_Ignored{};
std::array<const TouchView*, kMaxExcludedViews> g_MeasuredInMain{};
// Slot resets leave this alone, so the next mouse pass still releases the buttons that were held.
int g_PreviousLiveTouches = 0;
float g_PreviousMeanX = 0;
float g_PreviousMeanY = 0;

bool IsFinished(std::int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

bool Contains(const std::array<const TouchView*, kMaxExcludedViews>& set, const TouchView* view)
{
    // Free places in the set are null, so without the null test a touch with no view would match a
    // free place.
    return view != nullptr && std::find(set.begin(), set.end(), view) != set.end();
}

void Remove(std::array<const TouchView*, kMaxExcludedViews>& set, const TouchView* view)
{
    std::replace(set.begin(), set.end(), view, static_cast<const TouchView*>(nullptr));
}

bool Add(std::array<const TouchView*, kMaxExcludedViews>& set, const TouchView* view)
{
    auto free = std::find(set.begin(), set.end(), nullptr);
    if (free == set.end())
        return false;
    *free = view;
    return true;
}

void ResetAllSlots()
{
    for (int i = 0; i < kMaxTouchSlots; ++i)
    {
        g_Slots[i] = TouchSlot{};
        // The finger ID is the slot's index; freeing and reusing the slot keeps it.
        g_Slots[i].fingerId = i;
    }
}

bool IsVisible(const TouchSlot& slot)
{
    return slot.used && slot.frame == g_Frame - 1;
}

// Finds the slot already following this touch, or claims a free one. Returns null when the table
// is full.
TouchSlot* FindSlot(std::uint64_t touch)
{
    for (TouchSlot& slot : g_Slots)
    {
        // A slot waiting to show its end accepts no more events, so a touch reusing the same
        // identity gets a slot of its own.
        if (!slot.used || slot.touch != touch || IsFinished(slot.pendingPhase))
            continue;
        // The same holds for a touch that finished in this very frame: its end must stay visible
        // to scripts and not be overwritten by a new Began.
        if (slot.frame >= g_Frame && IsFinished(slot.phase))
            continue;
        return &slot;
    }
    for (TouchSlot& slot : g_Slots)
    {
        if (!slot.used)
        {
            slot.used = true;
            slot.touch = touch;
            return &slot;
        }
    }
    return nullptr;
}

void ResetSlotEvent(TouchSlot& slot, TouchPhase phase)
{
    slot.deltaX = slot.deltaY = 0;
    slot.timeDelta = 0;
    slot.tapCount = 0;
    slot.phase = phase;
    slot.pendingPhase = 0;
}

void ApplyTouch(const TouchEventRecord& t)
{
    if (Contains(g_Ignored, t.view))
        return;
    TouchSlot* found = FindSlot(t.touch);
    if (found == nullptr)
        return; // all 16 slots are taken: ignored until one frees
    TouchSlot& slot = *found;
    const TouchPhase p = t.phase;
    // Several events of one frame collapse into one phase. Began and the first event since the
    // last resolve start the record afresh; later ones only refine it. A move after Began leaves
    // Began in place, while a move after Stationary becomes Moved.
    if (p == kTouchBegan)
    {
        slot.timestamp = static_cast<float>(t.timestamp);
        ResetSlotEvent(slot, p);
    }
    else if (slot.frame < g_Frame)
        ResetSlotEvent(slot, p);
    else if (IsFinished(p))
    {
        // Example: Began and Ended both arrive in frame 5. Scripts first see Began; the next
        // ResolveTouchPhases turns the pending phase into Ended and stamps it 6, so they see the
        // end one frame later.
        if (slot.phase == kTouchBegan)
            slot.pendingPhase = p; // seen as Began this frame, finished the next
        else
            slot.phase = p;
    }
    else if (p == kTouchMoved && slot.phase == kTouchStationary)
        slot.phase = kTouchMoved;

    // The platform locates a touch in its own view; one measured in the main view moves by its view's origin.
    const bool inMain = Contains(g_MeasuredInMain, t.view);
    const TouchView* view = inMain ? g_MainView : t.view;
    // Contains is false for a null view, so t.view is dereferenced only when it is set.
    const float offsetX = inMain ? t.view->originX : 0.0f;
    const float offsetY = inMain ? t.view->originY : 0.0f;
    slot.rawPositionX = t.x + offsetX;
    slot.rawPositionY = t.y + offsetY;
    float previousX = 0;
    float previousY = 0;
    ConvertTouchPosition(slot.rawPositionX, slot.rawPositionY, view, slot.positionX, slot.positionY);
    ConvertTouchPosition(t.previousX + offsetX, t.previousY + offsetY, view, previousX, previousY);
    // Summed, because a frame can bring several events: moves from 10 to 14 and from 14 to 19 give
    // 4 + 5 = 9. Both ends are converted first, so the delta is in screen pixels.
    slot.deltaX += slot.positionX - previousX;
    slot.deltaY += slot.positionY - previousY;
    slot.tapCount = t.tapCount;
    const float timestamp = static_cast<float>(t.timestamp);
    // The inner clamp keeps an event with an earlier timestamp from shortening the total.
    slot.timeDelta = std::max(0.0f, slot.timeDelta + std::max(0.0f, timestamp - slot.timestamp));
    slot.timestamp = std::max(0.0f, timestamp);
    slot.frame = g_Frame;
}

// Catches touches whose end was not reported, which would otherwise occupy a slot for good. It
// runs after the changed touches are applied, so those ending in this callback are already
// finished and are skipped.
void ReportStaleTouches(const std::uint64_t* allTouches, int allCount)
{
    for (TouchSlot& slot : g_Slots)
    {
        if (!slot.used || IsFinished(slot.phase) || IsFinished(slot.pendingPhase))
            continue;
        if (std::find(allTouches, allTouches + allCount, slot.touch) != allTouches + allCount)
            continue;
        slot.phase = kTouchCanceled;
        ErrorString("Stale touch detected!");
    }
}
} // namespace

void SetMainTouchView(const TouchView* view)
{
    g_MainView = view;
}

// Scales from view points to screen pixels and flips the vertical axis. In a 400 x 200 view other
// than the main one, on an 800 x 400 screen, (100, 50) becomes 100 / 400 * 800 = 200 and (1 - 50 /
// 200) * 400 = 300.
void ConvertTouchPosition(float x, float y, const TouchView* view, float& outX, float& outY)
{
    const float w = view != nullptr ? view->width : 0.0f;
    const float h = view != nullptr ? view->height : 0.0f;
    const ScreenManager& screen = GetScreenManager();
    const float screenW = static_cast<float>(screen.GetWidth());
    const float screenH = static_cast<float>(screen.GetHeight());
    // The main view shows the picture at its own shape (bars beside it); other views are stretched to the screen.
    const PictureRect picture =
        view != nullptr && view == g_MainView ? FitPicture(screenW, screenH, w, h) : PictureRect{0, 0, w, h};
    // Dividing by a missing size would hand scripts infinities.
    outX = picture.width > 0 ? (x - picture.x) / picture.width * screenW : 0.0f;
    outY = picture.height > 0 ? (1.0f - (y - picture.y) / picture.height) * screenH : 0.0f;
}

void UpdateTouchSlots(const TouchEventRecord* changed, int changedCount, const std::uint64_t* allTouches, int allCount)
{
    // Done before any touch is applied, so a new finger can take a slot freed here. A touch that
    // finished in the current frame stays, as scripts have not seen it yet.
    for (TouchSlot& slot : g_Slots)
    {
        if (slot.used && slot.frame < g_Frame && IsFinished(slot.phase))
            slot.used = false;
    }
    for (int i = 0; i < changedCount; ++i)
        ApplyTouch(changed[i]);
    ReportStaleTouches(allTouches, allCount);
}

void UpdateTouchSlots(const platform::uikit::TouchBatch& batch, const TouchView* view)
{
    // The view is needed just during this call, since slots store converted positions and no view
    // pointer.
    std::vector<TouchEventRecord> records;
    records.reserve(batch.changed.size());
    for (const platform::uikit::TouchPoint& point : batch.changed)
        records.push_back({point.id, view, static_cast<TouchPhase>(point.phase), point.x, point.y, point.previousX,
                           point.previousY, point.timestamp, point.tapCount});
    UpdateTouchSlots(records.data(), static_cast<int>(records.size()), batch.all.data(),
                     static_cast<int>(batch.all.size()));
}

void ResolveTouchPhases()
{
    for (TouchSlot& slot : g_Slots)
    {
        // Slots already stamped with this frame got their phase from an event. Finished ones keep
        // their old stamp and so drop out of sight.
        if (slot.frame >= g_Frame || !slot.used || IsFinished(slot.phase))
            continue;
        if (IsFinished(slot.pendingPhase))
        {
            slot.phase = static_cast<TouchPhase>(slot.pendingPhase);
            slot.pendingPhase = 0;
        }
        else
            slot.phase = kTouchStationary;
        slot.deltaX = slot.deltaY = 0;
        // Stamping a resting finger keeps it visible; without this it would vanish from scripts in
        // a frame without events.
        slot.frame = g_Frame;
    }
    // Has to come before the mouse emulation: IsVisible compares with g_Frame - 1, so only now do
    // the touches just collected count.
    ++g_Frame;
    EmulateMouseFromTouches();
    SampleGameControllers();
}

void ResetTouchSlots()
{
    g_Frame = 1;
    ResetAllSlots();
}

void ShutdownInput()
{
    ResetAllSlots();
}

void ExcludeViewFromTouches(const TouchView* view, int selector)
{
    // Taken out of both sets first, so a view is in at most one of them and registering it twice
    // uses one place.
    Remove(g_Ignored, view);
    Remove(g_MeasuredInMain, view);
    bool added = true;
    if (selector == 0)
        added = Add(g_Ignored, view);
    else if (selector == 1)
        added = Add(g_MeasuredInMain, view);
    if (!added)
        ErrorString("Too many views are excluded from touches; the view keeps its touches");
}

void RemoveTouchExclusion(const TouchView* view)
{
    Remove(g_Ignored, view);
    Remove(g_MeasuredInMain, view);
}

int GetTouchCount()
{
    return static_cast<int>(std::count_if(g_Slots.begin(), g_Slots.end(), IsVisible));
}

bool GetTouchAtIndex(int index, ScriptTouch& out)
{
    for (const TouchSlot& slot : g_Slots)
    {
        if (!IsVisible(slot))
            continue;
        // Counts down over visible slots in slot order, so an index is not a finger ID. A negative
        // index never reaches 0 and gives false.
        if (index-- != 0)
            continue;
        out = {slot.fingerId, slot.positionX, slot.positionY, slot.rawPositionX, slot.rawPositionY,
               slot.deltaX,   slot.deltaY,    slot.timeDelta, slot.tapCount,     slot.phase};
        return true;
    }
    return false;
}

int GetActiveTouchCount()
{
    return static_cast<int>(std::count_if(g_Slots.begin(), g_Slots.end(),
                                          [](const TouchSlot& slot) { return slot.used && !IsFinished(slot.phase); }));
}

bool IsMultiTouchEnabled()
{
    return g_MainView != nullptr && g_MainView->multipleTouchEnabled;
}

std::uint32_t GetTouchFrameCounter()
{
    return g_Frame;
}

void EmulateMouseFromTouches()
{
    InputManager* input = GetInputManager();
    const int live = GetActiveTouchCount();
    bool held[3];
    for (int i = 0; i < 3; ++i)
    {
        // Two live touches hold mouse 0 and 1. When one lifts, live is 1 and the previous count 2,
        // so only mouse 1 gets a release; buttons that were not held by touches are left alone.
        held[i] = i < live;
        if (input == nullptr)
            continue;
        if (held[i])
            input->SetKeyState(kMouseKey0 + i, true);
        else if (i < g_PreviousLiveTouches)
            input->SetKeyState(kMouseKey0 + i, false);
    }
    g_PreviousLiveTouches = live;
    const int visible = GetTouchCount();
    if (visible > 0)
    {
        float sumX = 0;
        float sumY = 0;
        for (const TouchSlot& slot : g_Slots)
        {
            if (IsVisible(slot))
            {
                sumX += slot.positionX;
                sumY += slot.positionY;
            }
        }
        const float meanX = sumX * (1.0f / visible);
        const float meanY = sumY * (1.0f / visible);
        if (input != nullptr)
        {
            input->SetMouseDelta({meanX - g_PreviousMeanX, meanY - g_PreviousMeanY});
            input->SetScrollDelta({0, 0});
            input->SetMousePosition({meanX, meanY});
        }
        // Not updated while no touch is visible, so the next touch's mouse delta is taken from the
        // last mean position.
        g_PreviousMeanX = meanX;
        g_PreviousMeanY = meanY;
    }
    SendEmulatedMouseEvents(held[0], held[1], held[2]);
}

int GetVisibleTouchTapCount(int index)
{
    ScriptTouch touch{};
    return GetTouchAtIndex(index, touch) ? touch.tapCount : 0;
}

} // namespace Orvex

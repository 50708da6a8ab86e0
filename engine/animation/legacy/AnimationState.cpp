/*
 * Plays one clip by stepping it: elapsed global time advances an unwrapped time and a wrapped
 * position in the clip range, events passed on the way fire, then the weight fade and automatic
 * stop run. m_Time keeps counting across loops, while m_WrappedTime stays the place to sample.
 * Event cursor bits in m_Flags, paired with m_NextEventIndex, remember where firing goes on.
 * Setters called by an event handler mark that cursor for a new search, which is how the running
 * step learns that it was redirected. Init comes before stepping, as wrapping and stop time depend
 * on the clip range.
 */
#include "engine/animation/legacy/AnimationState.h"

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/base/Log.h"
#include "engine/player/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

int Sign(float v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

double CurrentTime()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
} // namespace

void (*AnimationState::s_ReleaseScriptObject)(AnimationState& state) = nullptr;

// Times inside the half-open range pass through and only the rest are mapped by mode. With range 0
// to 2, time 5 repeats to 5 - 2 * 2 = 1, while time 2 itself repeats to 0 but stays 2 under
// kWrapOnce.
float WrapTime(float t, float start, float stop, int mode)
{
    if (t >= start && t < stop)
        return t;
    const float length = stop - start;
    switch (mode)
    {
    case kWrapOnce:
    case kWrapHoldEnd:
        return t < start ? start : stop;
    case kWrapRepeat:
        return start + (t - start) - length * std::floor((t - start) / length);
    case kWrapBounce:
        // Folds time over twice the length, so every second pass runs backwards: with range 0 to
        // 2, time 3.5 gives 2 - |3.5 - 0 - 2| = 0.5.
        return start + length -
               std::fabs((t - start) - 2 * length * std::floor((t - start) / (2 * length)) - length);
    default:
        return t;
    }
}

AnimationState::~AnimationState()
{
    // The clip's list holds raw pointers to its states, so this one has to leave it before its
    // memory goes.
    if (m_Clip != nullptr)
    {
        ClipStateList& list = m_Clip->GetStateList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    FreeCurveMap();
    if (m_ScriptObject != nullptr && s_ReleaseScriptObject != nullptr)
        s_ReleaseScriptObject(*this);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode,
                          bool queuedClone)
{
    SetFlag(kIsQueuedClone, queuedClone);
    SetFlag(kClipHasEvents, false);
    m_Clip = clip;
    if (clip != nullptr)
    {
        m_ClipRange = clip->GetTimeRange();
        clip->GetStateList().push_back(this);
        m_Name = name;
        SetFlag(kClipHasEvents, clip->HasEvents());
    }
    m_Layer = 0;
    m_BlendMode = 0;
    m_Weight = 0;
    m_WrappedTime = 0;
    m_AutoFadeLength = 0;
    m_NextEventIndex = -1;
    m_Time = 0;
    m_LastGlobalTime = globalTime;
    m_Speed = m_StepSpeed = 1;
    m_Flags &= ~(kFading | kEnabled | kStopWhenFaded | kIsClone | kAutoStopStarted | kDestroyAfterStop);
    SetCursor(kEventCursorSeek);
    // Needs m_ClipRange, m_Time and m_Speed set above, as the wrapped time and the stop time are
    // derived from them.
    SetWrapMode(wrapMode);
    m_Time = 0;
    m_WrappedTime = WrapTime(0, m_ClipRange.first, m_ClipRange.second, m_WrapMode);
    SetCursor(kEventCursorSeek);
    m_DirtyMask = 3;
}

// The stop time is the end the playhead moves towards: with range 0 to 2 it is 2 at speed 1 and 0
// at speed -1. kWrapHoldEnd gets an infinity like the looping modes, so it never stops by itself.
void AnimationState::UpdateStopTime()
{
    if (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce)
        m_StopTime = m_Speed < 0 ? m_ClipRange.first : m_ClipRange.second;
    else
        m_StopTime = m_Speed < 0 ? -kInfinity : kInfinity;
}

void AnimationState::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(static_cast<float>(m_Time), m_ClipRange.first, m_ClipRange.second, mode);
    UpdateStopTime();
}

void AnimationState::SetTime(float time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(time, m_ClipRange.first, m_ClipRange.second, m_WrapMode);
    // m_NextEventIndex belongs to the old position, so the next step has to search again from the
    // new one.
    SetCursor(kEventCursorSeek);
}

int AnimationState::LegOf(double time) const
{
    const float length = m_ClipRange.second - m_ClipRange.first;
    float leg = static_cast<float>((time - m_ClipRange.first) / length);
    // The cast truncates towards zero, so negative values are shifted down first: -0.5 becomes
    // about -1.5 and then leg -1, not leg 0.
    if (leg < 0)
        leg -= 0.99999994f;
    return static_cast<int>(leg);
}

void AnimationState::SetSpeed(float speed)
{
    // A parked cursor still points at the event whose handler set the speed to 0. Resuming moves
    // past it so that it does not fire twice; on an odd bounce leg clip time runs against m_Time,
    // so the index moves the other way.
    if (Cursor() == kEventCursorParked && speed != 0)
    {
        int dir = speed > 0 ? 1 : -1;
        if (m_WrapMode == kWrapBounce && (LegOf(m_Time) & 1) != 0)
            dir = -dir;
        SetCursor(kEventCursorValid);
        m_NextEventIndex += dir;
    }
    else if (Cursor() != kEventCursorParked && Sign(speed) != Sign(m_Speed))
    {
        // Sign(0) is 0, so halting counts as a change too; FireEvents relies on this mark to
        // notice a handler that halts or reverses playback.
        SetCursor(kEventCursorSeek);
    }
    m_Speed = m_StepSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarting the clock here keeps the time spent disabled out of the next step.
    if (enabled && !IsEnabled())
        m_LastGlobalTime = CurrentTime();
    SetFlag(kEnabled, enabled);
}

void AnimationState::SetWeightTarget(float target, float length, bool stopWhenFaded)
{
    float newSpeed = static_cast<double>(length) > 0.001 ? (target - m_Weight) / length : (target - m_Weight) * 100000;
    // A faster fade already heading for the same target is kept. Going from 0 to 1 over 0.5
    // seconds gives a rate of 2; the same call at weight 0.6 would give 0.8, but 2 stays.
    if (!(IsFading() && std::fabs(m_TargetWeight - target) < 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(newSpeed)))
        m_FadeSpeed = newSpeed;
    // A rate of 0 would never carry the weight past the target, which StepFade waits for, so a
    // large one makes the fade end.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000;
    m_TargetWeight = target;
    SetFlag(kFading, true);
    SetFlag(kAutoStopStarted, false);
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

void AnimationState::SetWeight(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    SetFlag(kFading, false);
    SetFlag(kAutoStopStarted, false);
    SetFlag(kStopWhenFaded, stopWhenFaded);
}

void AnimationState::Stop()
{
    // Tests kEnabled before it is cleared below: a clone that was not playing is not marked for
    // destruction.
    if (IsEnabled() && HasFlag(kIsClone))
        SetFlag(kDestroyAfterStop, true);
    m_Flags &= ~(kEnabled | kFading | kStopWhenFaded);
    m_Time = 0;
    m_WrappedTime = WrapTime(0, m_ClipRange.first, m_ClipRange.second, m_WrapMode);
    SetCursor(kEventCursorSeek);
}

// Lets the state be sampled again at m_SavedWrappedTime, where StepFade keeps the position of the
// stop, with a tiny weight. Each call needs its EndForcedSample before the next one, as the second
// swap restores the position; the state is left disabled.
void AnimationState::BeginForcedSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001f;
    SetFlag(kEnabled, true);
}

void AnimationState::EndForcedSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    SetFlag(kEnabled, false);
}

void AnimationState::AllocateCurveMap(std::size_t count)
{
    m_CurveMap = new std::vector<CurveMapEntry>(count);
    SetFlag(kOwnsCurveMap, true);
}

void AnimationState::FreeCurveMap()
{
    if (HasFlag(kOwnsCurveMap))
        delete m_CurveMap;
    m_CurveMap = nullptr;
    SetFlag(kOwnsCurveMap, false);
}

// Borrows the map without kOwnsCurveMap, so FreeCurveMap on this state just drops the pointer. The
// owner has to keep the map for as long as it is borrowed.
void AnimationState::ShareCurveMap(AnimationState& other)
{
    FreeCurveMap();
    m_CurveMap = other.m_CurveMap;
}

void AnimationState::ClipChanged(AnimationClip* clip)
{
    if (clip != nullptr)
    {
        m_ClipRange = clip->GetTimeRange();
        SetFlag(kClipHasEvents, clip->HasEvents());
    }
    else
    {
        // The state does not erase itself from the clip's list here, because
        // NotifyStatesOfClipChange is iterating over that list and clears it afterwards.
        m_Clip = nullptr;
        SetFlag(kClipHasEvents, false);
    }
    m_DirtyMask |= 1;
}

void NotifyStatesOfClipChange(AnimationClip* clip, std::vector<AnimationState*>& states)
{
    for (AnimationState* state : states)
        state->ClipChanged(clip);
    if (clip == nullptr)
        states.clear();
}

// Fires events from the cursor up to and including limit. It returns false once a handler has
// moved, halted or reversed playback, and the caller then drops the rest of the step. Events have
// to be sorted by time, as the search takes the first match and the loop ends at the first event
// beyond limit.
bool AnimationState::FireEvents(float limit, bool forward, float b, double c, bool mirrored, Animation& owner)
{
    std::vector<AnimationEvent>& events = m_Clip->GetEvents();
    const int count = static_cast<int>(events.size());
    const float entrySpeed = m_StepSpeed;
    const float entryWrapped = m_WrappedTime;
    if (Cursor() == kEventCursorSeek)
    {
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[i].time >= entryWrapped)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= entryWrapped)
                    found = i;
        }
        if (found >= 0)
        {
            m_NextEventIndex = found;
            SetCursor(kEventCursorValid);
        }
        else
        {
            SetCursor(kEventCursorExhausted);
        }
    }
    if (m_NextEventIndex < 0)
        return true;
    while (m_NextEventIndex < static_cast<int>(events.size()))
    {
        AnimationEvent& event = events[static_cast<std::size_t>(m_NextEventIndex)];
        if (forward ? event.time > limit : event.time < limit)
            break;
        const float eventTime = event.time;
        // A copy: a handler may add events to the clip, which moves its records.
        AnimationEvent fired = event;
        FireAnimationEvent(fired, this, owner);
        if (Cursor() == kEventCursorSeek)
        {
            // Only the handler can have set the seek mark at this point. If the direction is
            // unchanged or the position differs, the time it chose stands; otherwise the playhead
            // is put on the event.
            if (Sign(m_StepSpeed) == Sign(entrySpeed) || m_WrappedTime != entryWrapped)
                return false;
            // Turns the event's clip time back into m_Time: with b = 0, c = 2 and an event at 0.3
            // this gives 2.3, or 1.7 when mirrored.
            m_Time = mirrored ? c - (eventTime - b) : c + (eventTime - b);
            m_WrappedTime = eventTime;
            if (m_StepSpeed != 0)
            {
                m_NextEventIndex += forward ? -1 : 1;
                SetCursor(kEventCursorValid);
            }
            else
            {
                SetCursor(kEventCursorParked);
            }
            return false;
        }
        m_NextEventIndex += forward ? 1 : -1;
        if (m_NextEventIndex < 0)
            break;
    }
    return true;
}

bool AnimationState::UpdateTime(double globalTime, Animation& owner)
{
    const float dt = static_cast<float>(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float delta = m_StepSpeed * dt;
    if (delta == 0)
        return UpdateFading(dt);
    const double oldTime = m_Time;
    m_Time += delta;
    const float oldWrapped = m_WrappedTime;
    float newWrapped = oldWrapped + delta;
    const bool forward = m_StepSpeed >= 0;
    const float start = m_ClipRange.first, stop = m_ClipRange.second, length = stop - start;
    const bool events = HasFlag(kClipHasEvents) && m_Clip != nullptr;
    auto fire = [&](float limit, bool dir, float b, double c, bool mirrored) {
        return !events || FireEvents(limit, dir, b, c, mirrored, owner);
    };
    switch (m_WrapMode)
    {
    case kWrapDefault:
        fire(newWrapped, forward, start, start, false);
        break;
    case kWrapOnce:
    case kWrapHoldEnd:
        // Only the position is clamped; m_Time runs on past the end, and UpdateFading measures the
        // overrun from it.
        newWrapped = m_Time < start ? start : m_Time > stop ? stop : static_cast<float>(m_Time);
        fire(static_cast<float>(m_Time), forward, start, start, false);
        break;
    case kWrapRepeat: {
        auto wrapped = [&] {
            return static_cast<float>(start + (m_Time - start) - length * std::floor((m_Time - start) / length));
        };
        const int count = m_Clip != nullptr ? static_cast<int>(m_Clip->GetEvents().size()) : 0;
        if (newWrapped >= stop)
        {
            newWrapped = wrapped();
            // The m_Time at which the finished lap began: with range 0 to 2, a step from 1.5 to
            // 2.5 gives 2.5 - 0.5 - 2 = 0. Events up to stop fire first, then those from start to
            // 0.5 with c one length higher.
            const double c = m_Time - (newWrapped - start) - length;
            if (fire(stop, forward, start, c, false) && events)
            {
                m_NextEventIndex = 0;
                SetCursor(kEventCursorValid);
                fire(newWrapped, forward, start, c + length, false);
            }
        }
        else if (newWrapped < start)
        {
            newWrapped = wrapped();
            const double c = m_Time + (stop - newWrapped);
            if (fire(start, forward, start, c, false) && events)
            {
                m_NextEventIndex = count - 1;
                SetCursor(kEventCursorValid);
                fire(newWrapped, forward, start, c - length, false);
            }
        }
        else
        {
            fire(newWrapped, forward, start, m_Time - (newWrapped - start), false);
        }
        break;
    }
    case kWrapBounce: {
        newWrapped = WrapTime(static_cast<float>(m_Time), start, stop, kWrapBounce);
        const int oldLeg = LegOf(oldTime), newLeg = LegOf(m_Time);
        const bool legForward = (newLeg & 1) == 0 ? forward : !forward;
        const int count = m_Clip != nullptr ? static_cast<int>(m_Clip->GetEvents().size()) : 0;
        if (oldLeg == newLeg)
        {
            fire(newWrapped, legForward, start, m_Time - (newWrapped - start), false);
        }
        else if (legForward)
        {
            // The m_Time of the turning point: with range 0 to 2, a step from 3.5 to 4.5 gives 4.5
            // - 0.5 = 4.
            const double c = forward ? m_Time - (newWrapped - start) : m_Time + (newWrapped - start);
            if (fire(start, false, start, c, forward) && events)
            {
                // An event exactly at start was within the limit of the call above, so the new leg
                // begins with the one after it.
                m_NextEventIndex = count > 0 && m_Clip->GetEvents()[0].time == start ? 1 : 0;
                SetCursor(kEventCursorValid);
                fire(newWrapped, true, stop, c, !forward);
            }
        }
        else
        {
            const double c = forward ? m_Time - (stop - newWrapped) : m_Time + (stop - newWrapped);
            if (fire(stop, true, stop, c, !forward) && events)
            {
                m_NextEventIndex = count > 0 && m_Clip->GetEvents()[count - 1].time == stop ? count - 2 : count - 1;
                SetCursor(kEventCursorValid);
                fire(newWrapped, false, start, c, forward);
            }
        }
        break;
    }
    default:
        ErrorString("Unknown wrapMode");
        break;
    }
    // A position that changed during the step was set through an event handler and must not be
    // overwritten. This comes before UpdateFading, which may save the position and rewind it.
    if (m_WrappedTime == oldWrapped)
        m_WrappedTime = newWrapped;
    return UpdateFading(dt);
}

bool AnimationState::UpdateFading(float dt)
{
    bool stopped = false;
    if (!HasFlag(kAutoStopStarted) && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        // How far playback is past the point where the closing fade begins: stop time 2, fade
        // length 0.5 and time 1.6 give 0.1.
        const double over = m_Speed >= 0 ? m_Time - (m_StopTime - m_AutoFadeLength)
                                         : (m_StopTime + m_AutoFadeLength) - m_Time;
        if (over > 0)
        {
            SetWeightTarget(0, m_AutoFadeLength, true);
            // Has to follow SetWeightTarget, which clears this flag; it keeps later steps from
            // starting the closing fade again.
            SetFlag(kAutoStopStarted, true);
            stopped = StepFade(static_cast<float>(over), m_AutoFadeLength == 0);
        }
    }
    if (IsFading())
        stopped = StepFade(dt, false);
    return stopped;
}

bool AnimationState::StepFade(float dt, bool atOnce)
{
    m_Weight += m_FadeSpeed * dt;
    const bool done = atOnce || (m_FadeSpeed > 0 && m_Weight > m_TargetWeight) ||
                      (m_FadeSpeed <= 0 && m_Weight < m_TargetWeight);
    if (!done)
        return false;
    m_Weight = m_TargetWeight;
    SetFlag(kFading, false);
    SetFlag(kAutoStopStarted, false);
    if (HasFlag(kStopWhenFaded))
    {
        // Stop rewinds m_WrappedTime, so the last position is saved first for BeginForcedSample.
        m_SavedWrappedTime = m_WrappedTime;
        Stop();
        return true;
    }
    return false;
}

} // namespace Orvex

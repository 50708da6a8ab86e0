/*
 * Keeps three copies of a clock reading: the per-frame one, the fixed one, and the active one that
 * readers get. Update moves the per-frame clock, and StepFixedTime is then called repeatedly until
 * it returns false, publishing one fixed reading per call. SetTime is the common way to move the
 * per-frame clock; it also rebases m_ZeroTime, the real time at which game time was 0. Two flags,
 * m_FirstFrame and m_PauseStep, keep long gaps such as a level load out of game time.
 */
#include "engine/player/TimeManager.h"

#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

#include <cmath>

namespace Orvex
{
namespace
{

constexpr float kSmoothingKeep = 0.8f;
constexpr float kSmoothingAdd = 0.2f;
constexpr float kTimeScaleOneTolerance = 0.000001f;

// Weighted running average of the deltas. With the weight at 0 the first call gives weight 0.2 and
// a = 1, so the smoothed delta equals the new one; the second gives weight 0.36 and a = 0.56;
// later a settles towards 0.2.
void AdvanceSmoothing(TimeHolder& time, float delta)
{
    time.m_DeltaTime = delta;
    time.m_InvDeltaTime = CalcInvDeltaTime(delta);
    time.m_SmoothingWeight = time.m_SmoothingWeight * kSmoothingKeep + kSmoothingAdd;
    const float a = kSmoothingAdd / time.m_SmoothingWeight;
    time.m_SmoothDeltaTime = (1.0f - a) * time.m_SmoothDeltaTime + a * delta;
}

// Before the time manager is loaded, delayed calls see time 0 of frame 0.
double DelayedCallTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

int DelayedCallFrame()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}

} // namespace

// Zero, negative and NaN deltas fail the comparison and give 1, so a clock stopped by time scale 0
// yields no infinity.
float CalcInvDeltaTime(float x)
{
    return x > TimeManager::kMinimumStep ? 1.0f / x : 1.0f;
}

// The fixed step has to be set before ResetTime, which divides by it.
TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_FixedTime.m_DeltaTime = 0.02f;
    ResetTime();
}

void TimeManager::InitializeClass()
{
    SetDelayedCallClock(DelayedCallClock{&DelayedCallTime, &DelayedCallFrame});
}

void TimeManager::CleanupClass()
{
    SetDelayedCallClock(DelayedCallClock{});
}

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kMetaSettingsField);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kMetaSettingsField);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kMetaSettingsField);
}

ORVEX_IMPLEMENT_CLASS(TimeManager)

void TimeManager::ClampFixedStepSettings()
{
    // The negated comparison catches NaN, which a plain "less than" would let through. The frame
    // cap is raised last, against the clamped step: a step of 0.5 lifts a cap of 1/3 to 0.5, so
    // one frame can always cover one fixed step at scale 1.
    float& fixed = m_FixedTime.m_DeltaTime;
    if (!(fixed >= kMinFixedStep)) // NaN included
        fixed = kMinFixedStep;
    if (fixed > kMaxFixedStep)
        fixed = kMaxFixedStep;
    if (m_MaximumTimestep < fixed)
        m_MaximumTimestep = fixed;
}

void TimeManager::CheckConsistency()
{
    // Stored values drive how far game time runs ahead each frame and so how
    // many fixed steps follow: they are brought into the ranges the setters allow.
    if (!std::isfinite(m_MaximumTimestep))
        m_MaximumTimestep = 1.0f / 3.0f;
    ClampFixedStepSettings();
    if (!(m_TimeScale >= 0.0f && m_TimeScale <= kMaxTimeScale)) // NaN included
    {
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
        // 250 becomes 100 and -2 becomes 0; NaN fails both comparisons and becomes 1.
        m_TimeScale = m_TimeScale > kMaxTimeScale ? kMaxTimeScale : (m_TimeScale < 0.0f ? 0.0f : 1.0f);
    }
}

void TimeManager::AwakeAfterLoad(AwakeFromLoadMode)
{
    // Transfer carries the step but not these two values, so they are derived again after a load.
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::ResetTime()
{
    m_DynamicTime = TimeHolder{};
    m_DynamicTime.m_DeltaTime = kPauseStep;
    m_DynamicTime.m_InvDeltaTime = 1.0f / kPauseStep;

    m_FixedTime.m_CurFrameTime = 0;
    m_FixedTime.m_LastFrameTime = 0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;
    m_FirstFrame = true;
    m_PauseStep = true;
    m_FirstFixedStep = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_ZeroTime = m_StartupTime = GetTimeSinceStartup();
    m_LevelLoadOffset = 0;
    m_UnscaledTime = 0;
    m_UnscaledDeltaTime = 0;
}

// Moves the per-frame clock and publishes it. With the real clock at 12 and time 5, m_ZeroTime
// becomes 7, so an Update at 12.016 sees game time 5.016.
void TimeManager::SetTime(double time)
{
    m_DynamicTime.m_LastFrameTime = m_DynamicTime.m_CurFrameTime;
    m_DynamicTime.m_CurFrameTime = time;
    AdvanceSmoothing(m_DynamicTime, static_cast<float>(time - m_DynamicTime.m_LastFrameTime));
    m_ActiveTime = m_DynamicTime;
    // The real clock resumes from the new game time.
    m_ZeroTime = GetTimeSinceStartup() - time;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        return;
    }

    const double current = m_DynamicTime.m_CurFrameTime;
    if (m_PauseStep)
    {
        m_PauseStep = false;
        SetTime(current + static_cast<double>(kPauseStep * m_TimeScale));
        // The made-up pause step must not colour the average: weight 0 lets the next real delta
        // replace it entirely. SetTime has already copied the reading, so both copies are cleared.
        m_DynamicTime.m_SmoothingWeight = 0;
        m_ActiveTime.m_SmoothingWeight = 0;
        return;
    }

    // The unscaled clock runs from m_StartupTime, which SetTime leaves alone, so neither the cap
    // nor the scale affects it.
    const double now = GetTimeSinceStartup();
    const double unscaled = now - m_StartupTime;
    m_UnscaledDeltaTime = unscaled - m_UnscaledTime;
    m_UnscaledTime = unscaled;

    const double gameNow = now - m_ZeroTime;
    const double elapsed = gameNow - current;
    // Time beyond the cap is dropped, not caught up: with a cap of 1/3 and scale 1, a 0.5 second
    // gap advances the game by 1/3, and SetTime rebases the real clock there.
    if (elapsed > m_MaximumTimestep)
        SetTime(current + static_cast<double>(m_MaximumTimestep * m_TimeScale));
    else if (elapsed < static_cast<double>(kMinimumStep))
        SetTime(current + static_cast<double>(kMinimumStep * m_TimeScale));
    else if (std::fabs(m_TimeScale - 1.0f) < kTimeScaleOneTolerance)
    {
        // At scale 1 the clock takes the real reading directly and m_ZeroTime stays put, so
        // rounding does not build up from frame to frame.
        m_DynamicTime.m_LastFrameTime = current;
        m_DynamicTime.m_CurFrameTime = gameNow;
        AdvanceSmoothing(m_DynamicTime, static_cast<float>(elapsed));
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(current + static_cast<double>(static_cast<float>(elapsed) * m_TimeScale));
}

// The first step after a reset runs at the current fixed time without advancing. With a 0.02 step
// and the frame clock at 0.05, the calls give steps at 0, 0.02 and 0.04, then false, which makes
// the frame clock active again.
bool TimeManager::StepFixedTime()
{
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next <= m_DynamicTime.m_CurFrameTime)
    {
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
        if (!m_FirstFixedStep)
            m_FixedTime.m_CurFrameTime = next;
    }
    else if (m_FirstFixedStep)
        m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    else
    {
        m_ActiveTime = m_DynamicTime;
        m_InsideFixedStep = false;
        return false;
    }
    m_ActiveTime = m_FixedTime;
    m_InsideFixedStep = true;
    m_FirstFixedStep = false;
    return true;
}

void TimeManager::DidFinishLoadingLevel()
{
    // Time since level load becomes 0 at this point. The next Update leaves the clock still and
    // the one after takes a pause step, so loading time is not played.
    m_LevelLoadOffset = -m_DynamicTime.m_CurFrameTime;
    m_FirstFrame = true;
    m_PauseStep = true;
}

void TimeManager::SetFixedDeltaTime(float seconds)
{
    m_FixedTime.m_DeltaTime = seconds;
    ClampFixedStepSettings();
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
}

void TimeManager::SetTimeScale(float scale)
{
    if (scale >= 0.0f && scale <= kMaxTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const
{
    // Reads the real clock on the spot, so it moves within a frame, unlike GetUnscaledTime.
    return GetTimeSinceStartup() - m_StartupTime;
}

TimeManager* GetTimeManager()
{
    return GetManager<TimeManager>(kTimeManager);
}

} // namespace Orvex

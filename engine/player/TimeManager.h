#pragma once

// The engine's clock. Once per frame Update advances a scaled game clock from
// the real clock; StepFixedTime then hands out fixed simulation steps while
// the fixed clock lags behind. Readers see the active time: the fixed clock
// during a fixed step, the per-frame clock otherwise.

#include "engine/core/managers/GameManager.h"

#include <cstdint>

namespace Orvex
{
// One clock reading.
struct TimeHolder
{
    double m_CurFrameTime = 0;
    double m_LastFrameTime = 0;
    float m_DeltaTime = 0;
    float m_SmoothDeltaTime = 0;
    float m_SmoothingWeight = 0; // 0 after a reset of the smoothing, tends to 1
    float m_InvDeltaTime = 0;
};

// 1 / x for a usable delta, 1 otherwise.
float CalcInvDeltaTime(float x);

class TimeManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(TimeManager, GlobalGameManager, kTimeManagerClassID)
public:
    static constexpr float kPauseStep = 0.02f;
    static constexpr float kMinimumStep = 0.00001f;
    static constexpr float kMinFixedStep = 0.0001f;
    static constexpr float kMaxFixedStep = 10.0f;
    static constexpr float kMaxTimeScale = 100.0f;

    TimeManager(MemoryLabel label, ObjectCreationMode mode);

    // Class start-up and clean-up: delayed calls are timed by the time
    // manager's active time and frame count while the class is registered.
    static void InitializeClass();
    static void CleanupClass();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    virtual void Update();
    bool StepFixedTime();
    void ResetTime();
    void DidFinishLoadingLevel();
    void RequestPauseStep() { m_PauseStep = true; }

    void SetFixedDeltaTime(float seconds);
    void SetTimeScale(float scale);

    double GetRealtimeSinceStartup() const;

    // What every reader sees.
    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurFrameTime + m_LevelLoadOffset; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    bool IsInsideFixedStep() const { return m_InsideFixedStep; }
    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }

private:
    void SetTime(double time);
    void ClampFixedStepSettings();

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrame = false;
    bool m_PauseStep = false;
    bool m_FirstFixedStep = false;
    std::int32_t m_FrameCount = 0;
    std::int32_t m_RenderFrameCount = 0;
    double m_ZeroTime = 0;
    double m_StartupTime = 0;
    double m_LevelLoadOffset = 0;
    double m_UnscaledTime = 0;
    double m_UnscaledDeltaTime = 0;
    bool m_InsideFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = 1.0f / 3.0f;
};

// The manager in its table slot; null while not loaded.
TimeManager* GetTimeManager();

} // namespace Orvex

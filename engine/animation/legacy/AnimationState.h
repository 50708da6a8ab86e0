#pragma once

// One clip as the Animation component plays it: a clock with wrap modes,
// speed, a weight with fades, the automatic stop at the end of non-looping
// clips and the firing of the clip's events that the playhead passes.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
class Animation;
class AnimationClip;
template <class T>
class AnimationCurve;

enum WrapMode : int
{
    kWrapDefault = 0,
    kWrapOnce = 1,
    kWrapRepeat = 2,
    kWrapBounce = 4,
    kWrapHoldEnd = 8,
};

// Maps t into [start, stop] by mode.
float WrapTime(float t, float start, float stop, int mode);

// One entry per bound curve of the component: the state's clip curve or null.
struct CurveMapEntry
{
    const void* curve = nullptr; // AnimationCurve of the bound kind
};

class AnimationState
{
public:
    enum Flags : std::uint16_t
    {
        kFading = 0x001,
        kEnabled = 0x002,
        kStopWhenFaded = 0x004,
        kIsClone = 0x008,
        kOwnsCurveMap = 0x010,
        kAutoStopStarted = 0x020,
        kDestroyAfterStop = 0x040,
        kClipHasEvents = 0x080,
        kIsQueuedClone = 0x100,
        kEventCursorMask = 0x600,
        kEventCursorValid = 0x000,
        kEventCursorSeek = 0x200,
        kEventCursorExhausted = 0x400,
        kEventCursorParked = 0x600,
    };

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool queuedClone);
    // One step; true when the state stopped in it.
    bool UpdateTime(double globalTime, Animation& owner);
    void SetTime(float time);
    void SetSpeed(float speed);
    void SetWrapMode(int mode);
    void SetEnabled(bool enabled);
    void SetWeightTarget(float target, float length, bool stopWhenFaded);
    void SetWeight(float weight, bool stopWhenFaded);
    void SetAutoFadeLength(float length) { m_AutoFadeLength = length; }
    void Stop();
    void BeginForcedSample();
    void EndForcedSample();

    void AllocateCurveMap(std::size_t count);
    void FreeCurveMap();
    void ShareCurveMap(AnimationState& other);
    std::vector<CurveMapEntry>* GetCurveMap() { return m_CurveMap; }

    // Called by the clip after it changed (clip) or before it goes away (null).
    void ClipChanged(AnimationClip* clip);

    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    bool HasFlag(std::uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(std::uint16_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    float GetWeight() const { return m_Weight; }
    void SetWeightDirect(float weight) { m_Weight = weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetTime() const { return m_Time; }
    float GetSpeed() const { return m_Speed; }
    float GetStepSpeed() const { return m_StepSpeed; }
    void SetStepSpeed(float speed) { m_StepSpeed = speed; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    float GetStopTime() const { return m_StopTime; }
    std::pair<float, float> GetClipRange() const { return m_ClipRange; }
    float GetLength() const { return m_ClipRange.second; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    int TakeDirtyMask()
    {
        const int mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void ClearDirtyMask() { m_DirtyMask = 0; }
    float GetSavedWrappedTime() const { return m_SavedWrappedTime; }

    // The script object of the state (a managed handle), owned by the script side.
    void* GetScriptObject() const { return m_ScriptObject; }
    void SetScriptObject(void* object) { m_ScriptObject = object; }
    // Clears the script object's pointer to this state; set by the script side.
    static void (*s_ReleaseScriptObject)(AnimationState& state);

private:
    int Cursor() const { return m_Flags & kEventCursorMask; }
    void SetCursor(int cursor) { m_Flags = static_cast<std::uint16_t>((m_Flags & ~kEventCursorMask) | cursor); }
    void UpdateStopTime();
    bool FireEvents(float limit, bool forward, float b, double c, bool mirrored, Animation& owner);
    bool UpdateFading(float dt);
    bool StepFade(float dt, bool atOnce);
    int LegOf(double time) const;

    void* m_ScriptObject = nullptr;
    std::vector<CurveMapEntry>* m_CurveMap = nullptr;
    float m_Weight = 0;
    float m_WrappedTime = 0;
    double m_Time = 0;
    double m_LastGlobalTime = 0;
    int m_Layer = 0;
    float m_Speed = 1;
    float m_StepSpeed = 1;
    float m_StopTime = std::numeric_limits<float>::infinity();
    float m_AutoFadeLength = 0;
    float m_TargetWeight = 0;
    std::uint16_t m_Flags = 0;
    int m_NextEventIndex = -1;
    int m_DirtyMask = 3;
    int m_WrapMode = 0;
    int m_BlendMode = 0;
    float m_FadeSpeed = 0;
    float m_SavedWrappedTime = 0;
    float m_SavedWeight = 0;
    std::pair<float, float> m_ClipRange{0.0f, 0.0f};
    AnimationClip* m_Clip = nullptr;
    std::string m_Name;
    std::string m_ParentName;
};

// Installed as the clips' change hook while the Animation class is started.
void NotifyStatesOfClipChange(AnimationClip* clip, std::vector<AnimationState*>& states);

} // namespace Orvex

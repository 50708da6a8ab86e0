#pragma once

// The asset that holds one animation: keyed rotation, position and scale
// curves of transforms, float and object-reference curves of component
// fields, events sorted by time, bounds and, for the animator, a muscle clip
// with its binding tables. Written as type-tree version 4; rotation curves
// can be stored compressed (hundredth-second times, 32-bit quaternions,
// 6-bit slopes). The time range is computed once and cached until the next
// change; every change tells the clip's users and the states that play it.

#include "engine/animation/legacy/AnimationEvent.h"
#include "engine/animation/legacy/ClipCurves.h"
#include "engine/animation/legacy/ClipMuscleConstant.h"
#include "engine/animation/legacy/Motion.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orvex
{
class AnimationClip;
class AnimationState;
class Component;
struct CompressedAnimationCurve;

using ClipStateList = std::vector<AnimationState*>;
// Called with the clip after a change, or with null when it is being destroyed.
using ClipChangedHook = void (*)(AnimationClip* clip, ClipStateList& states);
void SetClipChangedHook(ClipChangedHook hook);
ClipChangedHook GetClipChangedHook();

class AnimationClip : public Motion
{
    ORVEX_OBJECT_CLASS(AnimationClip, Motion, kAnimationClipClassID)
public:
    enum AnimationType
    {
        kLegacy = 1,
        kGeneric = 2,
        kHumanoid = 3,
    };

    using QuaternionCurves = std::vector<QuaternionCurve>;
    using Vector3Curves = std::vector<Vector3Curve>;
    using FloatCurves = std::vector<FloatCurve>;
    using PPtrCurves = std::vector<PPtrCurve>;
    using Events = std::vector<AnimationEvent>;

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    bool IsAnimatorClip() const { return m_AnimationType == kGeneric || m_AnimationType == kHumanoid; }

    // (start, stop) of keys and events; (0, 1) for a clip with neither.
    std::pair<float, float> GetTimeRange();
    float GetLength();

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    bool GetUseHighQualityCurve() const { return m_UseHighQualityCurve; }
    ClipBounds& GetBounds() { return m_Bounds; }

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    Events& GetEvents() { return m_Events; }
    bool HasEvents() const { return !m_Events.empty(); }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }
    std::uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    ClipMuscleConstant* GetMuscleClip() const { return m_MuscleClipSize != 0 ? m_MuscleClip.get() : nullptr; }
    ClipMuscleConstant* GetMuscleClipRecord() const { return m_MuscleClip.get(); }
    void SetMuscleClip(std::unique_ptr<ClipMuscleConstant> clip, std::uint32_t size);

    // Adds, replaces or (curve null) removes one curve; errors leave the clip as it was.
    void SetCurve(const std::string& path, int classID, PPtr<MonoScript> script, const std::string& property,
                  const AnimationCurveFloat* curve);
    void ClearCurves();
    // Appends the source's curves cut to [a, b] (times from a), closed with a
    // loop key one frame after the range when asked.
    void CopyCurveRange(AnimationClip& source, float a, float b, bool addLoopFrame);
    void EnsureQuaternionContinuity();
    void AddEvent(const AnimationEvent& event);
    // Fires the events crossed by a step from `from` to `to` (wrapped when from > to).
    void FireEventsInRange(float from, float to, Component& target);
    // The same walk, handing each crossed event to fire.
    template <class Fire>
    void ForEventsInRange(float from, float to, Fire&& fire);
    void CurvesChanged(bool dropCompiledData);
    // The modified notification: users, cached range, the states playing the clip.
    void NotifyModified();

    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out);
    // False (and an error) when a record's streams disagree with their counts.
    bool DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& records);

    ClipStateList& GetStateList() { return m_StateList; }

private:
    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferMuscleClip(TransferFunction& transfer);
    void DropMuscleClip();

    ClipStateList m_StateList;
    float m_SampleRate = 60;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    std::int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    std::int32_t m_AnimationType = kLegacy;
    std::unique_ptr<ClipMuscleConstant> m_MuscleClip;
    std::uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    ClipBounds m_Bounds;
};

template <class Fire>
void AnimationClip::ForEventsInRange(float from, float to, Fire&& fire)
{
    if (from == to)
        return;
    // By index: a handler may add events to the clip.
    if (from < to)
    {
        if (from == 0.0f && !m_Events.empty() && m_Events[0].time == 0.0f)
            fire(m_Events[0]);
        for (std::size_t i = 0; i < m_Events.size(); ++i)
            if (m_Events[i].time > from && m_Events[i].time <= to)
                fire(m_Events[i]);
        return;
    }
    for (std::size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time > from)
            fire(m_Events[i]);
    for (std::size_t i = 0; i < m_Events.size(); ++i)
        if (m_Events[i].time < to)
            fire(m_Events[i]);
}

} // namespace Orvex

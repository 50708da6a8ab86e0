/*
 * Stores a clip's curves, events and compiled muscle data, serializes them and answers how long
 * the clip is. Rotation curves are written either plain or compressed, chosen by m_Compressed, and
 * are unpacked to plain curves on reading. Loading, curve changes and added events go through
 * NotifyModified, which informs the users and the clip-changed hook and empties the cached time
 * range. GetTimeRange fills that cache again on demand, so code that alters curves or events must
 * notify afterwards or lengths go stale.
 */
#include "engine/animation/legacy/AnimationClip.h"

#include "engine/animation/legacy/CompressedAnimationCurve.h"
#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/transfer/FieldRenaming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
// A single hook shared by all clips; while it is null, clips skip the call.
ClipChangedHook g_ClipChangedHook = nullptr;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Stored curve wrap values and the script numbers the curve setters take.
int StoredToScriptWrap(int stored)
{
    // Any stored value other than repeat and ping-pong falls through to 8, which
    // ScriptToStoredCurveWrap turns back into clamp.
    return stored == kCurveRepeat ? 2 : stored == kCurvePingPong ? 4 : 8;
}

int ScriptToStoredCurveWrap(int mode)
{
    return mode == 2 ? kCurveRepeat : mode == 4 ? kCurvePingPong : kCurveClamp;
}

// Reads only the first and last key, so it relies on keys being in time order. A curve without
// keys leaves the range as it was.
template <class Curve>
void WidenByCurve(const Curve& curve, std::pair<float, float>& range)
{
    if (curve.GetKeyCount() == 0)
        return;
    range.first = std::min(range.first, curve.GetKey(0).time);
    range.second = std::max(range.second, curve.GetKey(curve.GetKeyCount() - 1).time);
}
} // namespace

void SetClipChangedHook(ClipChangedHook hook)
{
    g_ClipChangedHook = hook;
}

ClipChangedHook GetClipChangedHook()
{
    return g_ClipChangedHook;
}

AnimationClip::AnimationClip(MemoryLabel label, ObjectCreationMode mode) : Motion(label, mode) {}

AnimationClip::~AnimationClip()
{
    // Passes null for the clip, unlike NotifyModified, which passes the clip itself; a hook can
    // tell destruction from a change by this and must handle both.
    if (g_ClipChangedHook != nullptr)
        g_ClipChangedHook(nullptr, m_StateList);
    DropMuscleClip();
    NotifyUsers(kDidModifyMotion);
}

void AnimationClip::InitializeClass()
{
    // Lets data saved under the older field names load into the current ones.
    RegisterFieldRenaming("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRenaming("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

// Both the plain and the compressed field are transferred in every mode, so the field sequence
// does not depend on m_Compressed; the one not in use is empty when written.
template <class TransferFunction>
void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    if constexpr (TransferFunction::kIsReading)
    {
        QuaternionCurves plain;
        std::vector<CompressedAnimationCurve> compressed;
        // For a compressed clip the plain field is read into a throwaway, since m_RotationCurves
        // is filled from the compressed records below.
        transfer.Transfer(m_Compressed ? plain : m_RotationCurves, "m_RotationCurves", kMetaInternalField);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaInternalField);
        // Decompression stops at the first damaged record with the vector partly filled, so
        // everything is cleared rather than kept as half a clip.
        if (m_Compressed && !DecompressRotationCurves(compressed))
            m_RotationCurves.clear();
    }
    else if constexpr (TransferFunction::kIsWriting)
    {
        QuaternionCurves none;
        std::vector<CompressedAnimationCurve> compressed;
        if (m_Compressed)
            CompressRotationCurves(compressed);
        transfer.Transfer(m_Compressed ? none : m_RotationCurves, "m_RotationCurves", kMetaInternalField);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaInternalField);
    }
    else
    {
        std::vector<CompressedAnimationCurve> compressed;
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kMetaInternalField);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kMetaInternalField);
    }
}

template <class TransferFunction>
void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    // A written or read clip always carries a muscle-clip record.
    if (m_MuscleClip == nullptr)
        m_MuscleClip = std::make_unique<ClipMuscleConstant>();
    // Dereferenced without a test, which holds because the record was created just above when
    // absent.
    transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
    if constexpr (TransferFunction::kIsReading)
    {
        if (m_MuscleClip->Overflowed())
        {
            ErrorStringObject(LogFormat("AnimationClip '%s' has a damaged muscle clip and was not loaded fully.",
                                        GetName())
                                  .c_str(),
                              GetInstanceID());
        }
    }
}

template <class TransferFunction>
void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    // Has to be transferred before TransferRotationCurves, which branches on its value when
    // reading.
    transfer.Transfer(m_Compressed, "m_Compressed", kMetaReadOnlyFact);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kMetaReadOnlyFact);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kMetaInternalField);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kMetaInternalField);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kMetaInternalField);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kMetaInternalField);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_Bounds, "m_Bounds");
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    TransferMuscleClip(transfer);
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kMetaInternalField);
}

ORVEX_IMPLEMENT_CLASS(AnimationClip)

void AnimationClip::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Freshly loaded curves may replace older ones, so the cached range and whatever the users and
    // the hook built from the clip must be renewed.
    NotifyModified();
}

void AnimationClip::CheckConsistency()
{
    Super::CheckConsistency();
    // A type inside the known range is kept. Any other value falls back to legacy, and the
    // compiled data goes with it, since GetLength does not use it for legacy clips.
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    DropMuscleClip();
    m_AnimationType = kLegacy;
}

// Clears the muscle record, its size and the binding tables together, so none of them describes
// data that is gone. Clearing a vector keeps its capacity, hence the shrink requests.
void AnimationClip::DropMuscleClip()
{
    m_MuscleClip.reset();
    m_MuscleClipSize = 0;
    m_ClipBindingConstant.genericBindings.clear();
    m_ClipBindingConstant.genericBindings.shrink_to_fit();
    m_ClipBindingConstant.pptrCurveMapping.clear();
    m_ClipBindingConstant.pptrCurveMapping.shrink_to_fit();
}

// Takes ownership and replaces the previous record. It does not notify or touch the binding
// constant, so a caller that needs either has to do it itself.
void AnimationClip::SetMuscleClip(std::unique_ptr<ClipMuscleConstant> clip, std::uint32_t size)
{
    m_MuscleClip = std::move(clip);
    m_MuscleClipSize = size;
}

void AnimationClip::NotifyModified()
{
    NotifyUsers(kDidModifyMotion);
    // The inverted infinite range marks the cache as empty; GetTimeRange tests for exactly this
    // pair.
    m_CachedRange = {kInfinity, -kInfinity};
    if (g_ClipChangedHook != nullptr)
        g_ClipChangedHook(this, m_StateList);
}

void AnimationClip::CurvesChanged(bool dropCompiledData)
{
    // The compiled data goes first, so users notified next do not find it beside the changed
    // curves.
    if (dropCompiledData)
        DropMuscleClip();
    NotifyModified();
}

// Computes the span from the earliest to the latest key or event across all curve kinds and caches
// it. Later calls return the cached pair until NotifyModified empties it.
std::pair<float, float> AnimationClip::GetTimeRange()
{
    if (!(m_CachedRange.first == kInfinity && m_CachedRange.second == -kInfinity))
        return m_CachedRange;
    std::pair<float, float> range{kInfinity, -kInfinity};
    for (const QuaternionCurve& c : m_RotationCurves)
        WidenByCurve(c.curve, range);
    for (const Vector3Curve& c : m_PositionCurves)
        WidenByCurve(c.curve, range);
    for (const Vector3Curve& c : m_ScaleCurves)
        WidenByCurve(c.curve, range);
    for (const FloatCurve& c : m_FloatCurves)
        WidenByCurve(c.curve, range);
    for (const PPtrCurve& c : m_PPtrCurves)
    {
        if (c.curve.empty())
            continue;
        range.first = std::min(range.first, c.curve.front().time);
        // An object reference holds its value after its key, so the last one gets one sample of
        // duration: a key at 1.0 with a sample rate of 50 ends the range at 1.02.
        range.second = std::max(range.second, c.curve.back().time + 1.0f / m_SampleRate);
    }
    if (!m_Events.empty())
    {
        // The first and last event suffice because AddEvent keeps the list sorted by time.
        range.first = std::min(range.first, m_Events.front().time);
        range.second = std::max(range.second, m_Events.back().time);
    }
    // With no keys and no events the infinities would leak out as a length, so an empty clip
    // counts as running from 0 to 1.
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

float AnimationClip::GetLength()
{
    if (m_AnimationType != kLegacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    // For legacy clips this is the end time, not the span: keys from 0.5 to 2 give a length of 2.
    // The branch above returns the difference of stop and start instead.
    return GetTimeRange().second;
}

void AnimationClip::AddEvent(const AnimationEvent& event)
{
    // Finds the first event not earlier than the new one, so the list stays sorted and the new
    // event lands before those of equal time: adding 1 to 0, 1, 2 puts it at index 1.
    auto at = std::lower_bound(m_Events.begin(), m_Events.end(), event.time,
                               [](const AnimationEvent& e, float time) { return e.time < time; });
    AnimationEvent copy = event;
    // The stored event belongs to the clip, not to one playing state, so it must not keep a
    // pointer to the sender.
    copy.stateSender = nullptr;
    m_Events.insert(at, copy);
    NotifyModified();
}

void AnimationClip::FireEventsInRange(float from, float to, Component& target)
{
    // Copies: a handler may add events to the clip, which moves its records.
    ForEventsInRange(from, to, [&](AnimationEvent& event) {
        AnimationEvent fired = event;
        FireAnimationEvent(fired, nullptr, target);
    });
}

// Fills one record per rotation curve, in the same order, and leaves m_RotationCurves unchanged,
// so a clip can be written without losing its plain curves.
void AnimationClip::CompressRotationCurves(std::vector<CompressedAnimationCurve>& out)
{
    out.clear();
    out.resize(m_RotationCurves.size());
    bool checkedNegative = false;
    for (std::size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const QuaternionCurve& source = m_RotationCurves[i];
        CompressedAnimationCurve& record = out[i];
        // Key 0 is the earliest, so testing it is enough. The flag limits the message to one per
        // call, however many curves start below zero; the small tolerance ignores rounding noise.
        if (!checkedNegative && source.curve.GetKeyCount() > 0 && source.curve.GetKey(0).time < -0.00001f)
        {
            checkedNegative = true;
            ReportLogEntry(LogFormat("Animation Clip %s contains negative time keys. This may cause your animation to "
                                     "look wrong, as negative time keys are not supported in compressed animation "
                                     "clips!",
                                     GetName())
                               .c_str(),
                           0, "", __LINE__, kLogModeInfo, GetInstanceID());
        }
        CompressedAnimationCurve::CompressQuaternionCurve(record, source.curve);
        record.m_PreInfinity = ScriptToStoredCurveWrap(source.curve.GetPreWrapMode());
        record.m_PostInfinity = ScriptToStoredCurveWrap(source.curve.GetPostWrapMode());
        record.m_Path = source.path;
    }
}

// Rebuilds m_RotationCurves from the records. On false the vector has its full size but only the
// curves before the damaged one are complete, so the caller must discard it, as
// TransferRotationCurves does.
bool AnimationClip::DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& records)
{
    m_RotationCurves.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        QuaternionCurve& curve = m_RotationCurves[i];
        if (!CompressedAnimationCurve::DecompressQuaternionCurve(records[i], curve.curve))
        {
            ErrorStringObject(LogFormat("AnimationClip '%s': compressed rotation curve '%s' is damaged; the clip's "
                                        "rotation curves were not loaded.",
                                        GetName(), records[i].m_Path.c_str())
                                  .c_str(),
                              GetInstanceID());
            return false;
        }
        // The records hold stored wrap values while the setters take script numbers, so they are
        // converted here; passing them through directly would select the wrong mode.
        curve.curve.SetPreWrapMode(StoredToScriptWrap(records[i].m_PreInfinity));
        curve.curve.SetPostWrapMode(StoredToScriptWrap(records[i].m_PostInfinity));
        curve.path = records[i].m_Path;
    }
    return true;
}

} // namespace Orvex

// Run-time curve edits of an animation clip: SetCurve, ClearCurves and the
// sign continuity of rotation curves.

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/base/math/AnimationCurveEditing.h"
#include "engine/base/Log.h"
#include "engine/core/object/ClassIDs.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// The first three values index kChannelNames and kRemoveErrors, so their order must match the rows
// of both tables. kFloat has the value 3, past the end of either table, which is why SetCurve
// handles it without SetTransformChannel.
enum class Channel
{
    kRotation,
    kPosition,
    kScale,
    kFloat,
};

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool IsTransformClass(int classID)
{
    return classID == kTransformClassID || classID == kRectTransformClassID;
}

Channel ChooseChannel(int classID, const std::string& property)
{
    if (IsTransformClass(classID) && (StartsWith(property, "m_LocalRotation") || StartsWith(property, "localRotation")))
        return Channel::kRotation;
    if (classID == kTransformClassID &&
        (StartsWith(property, "m_LocalPosition") || StartsWith(property, "localPosition")))
        return Channel::kPosition;
    if (IsTransformClass(classID) && (StartsWith(property, "m_LocalScale") || StartsWith(property, "localScale")))
        return Channel::kScale;
    return Channel::kFloat;
}

const char* const kChannelNames[3][2] = {
    {"m_LocalRotation", "localRotation"},
    {"m_LocalPosition", "localPosition"},
    {"m_LocalScale", "localScale"},
};

const char* const kRemoveErrors[3] = {
    "Can't remove individual animation rotation curve %s you must remove the entire animation curve with "
    "m_LocalRotation.",
    "Can't remove individual position animation curve %s you must remove the entire animation curve with "
    "m_LocalPosition.",
    "Can't remove individual scale animation curve %s you must remove the entire animation curve with m_LocalScale.",
};

// The last letter decides: localPosition.y gives 1, while a bare localPosition ends in n and gives
// -1. The letter w counts for rotations only, so m_LocalScale.w gives -1 as well.
int ComponentOf(const std::string& property, bool allowW)
{
    // Calling back() on an empty string is undefined, so an empty name is turned into a character
    // that reaches the default case.
    switch (property.empty() ? '\0' : property.back())
    {
    case 'x':
        return 0;
    case 'y':
        return 1;
    case 'z':
        return 2;
    case 'w':
        return allowW ? 3 : -1;
    default:
        return -1;
    }
}

// true: the clip changed; false: stop without notifying.
template <class Record>
bool SetTransformChannel(std::vector<Record>& records, Channel channel, const std::string& path,
                         const std::string& property, const AnimationCurveFloat* curve)
{
    // The path alone identifies a record, because one record holds all components of the curve.
    // Setting localRotation.x and then localRotation.y on one path therefore fills the same
    // record.
    auto record = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.path == path; });
    const int channelIndex = static_cast<int>(channel);
    if (curve == nullptr)
    {
        // Removal works on the whole property only: m_LocalPosition erases the record with x, y
        // and z together, while m_LocalPosition.x logs the error and leaves the record alone.
        if (property != kChannelNames[channelIndex][0] && property != kChannelNames[channelIndex][1])
        {
            ErrorString(LogFormat(kRemoveErrors[channelIndex], property.c_str()).c_str());
            return false;
        }
        if (record == records.end())
            return false;
        records.erase(record);
        return true;
    }
    if (record == records.end())
    {
        records.emplace_back();
        records.back().path = path;
        // Adding a record can reallocate the vector and invalidate the old iterator, so it is
        // taken again from the new end.
        record = records.end() - 1;
    }
    const int component = ComponentOf(property, channel == Channel::kRotation);
    if (component < 0)
    {
        ErrorString(("Can't assign curve because " + property + " is not a valid Transform property.").c_str());
        return true;
    }
    // The two merge functions take different curve types, so the branch must be chosen at compile
    // time for each Record.
    if constexpr (std::is_same_v<Record, QuaternionCurve>)
        MergeFloatCurveIntoQuaternionCurve(*curve, component, record->curve);
    else
        MergeFloatCurveIntoVector3Curve(*curve, component, record->curve);
    return true;
}
} // namespace

void AnimationClip::SetCurve(const std::string& path, int classID, PPtr<MonoScript> script,
                             const std::string& property, const AnimationCurveFloat* curve)
{
    if (m_AnimationType != kLegacy)
    {
        ErrorString("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips");
        return;
    }
    if (classID == -1)
    {
        ErrorString("Can't assign curve because the type does not inherit from Component.");
        return;
    }
    bool changed = false;
    switch (ChooseChannel(classID, property))
    {
    case Channel::kRotation:
        changed = SetTransformChannel(m_RotationCurves, Channel::kRotation, path, property, curve);
        break;
    case Channel::kPosition:
        changed = SetTransformChannel(m_PositionCurves, Channel::kPosition, path, property, curve);
        break;
    case Channel::kScale:
        changed = SetTransformChannel(m_ScaleCurves, Channel::kScale, path, property, curve);
        break;
    case Channel::kFloat: {
        // All four fields must match. The script is part of the key because components of
        // different script classes share one class ID and may use the same property name.
        auto record = std::find_if(m_FloatCurves.begin(), m_FloatCurves.end(), [&](const FloatCurve& c) {
            return c.classID == classID && c.path == path && c.attribute == property && c.script == script;
        });
        if (curve == nullptr)
        {
            if (record == m_FloatCurves.end())
                return;
            m_FloatCurves.erase(record);
        }
        else if (record == m_FloatCurves.end())
        {
            FloatCurve added;
            added.path = path;
            added.attribute = property;
            added.classID = classID;
            added.script = script;
            added.curve = *curve;
            m_FloatCurves.push_back(std::move(added));
        }
        else
        {
            // Unlike the transform channels, which merge one component into a shared record, a
            // float record holds a single curve, so the new one replaces it whole.
            record->curve = *curve;
        }
        changed = true;
        break;
    }
    }
    if (changed)
        CurvesChanged(true);
}

void AnimationClip::ClearCurves()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    // Events are kept. The change is reported once, after all five curve lists are empty.
    CurvesChanged(true);
}

namespace
{
template <class Record>
void CopyRecordsInRange(std::vector<Record>& from, std::vector<Record>& to, float start, float stop, float loopTime,
                        bool addLoopFrame)
{
    for (Record& source : from)
    {
        Record copy;
        if (!ClipCurveRange(source.curve, copy.curve, start, stop))
            continue;
        Record record = source;
        record.curve = copy.curve;
        record.curve.SetPreWrapMode(1);
        record.curve.SetPostWrapMode(1);
        if (addLoopFrame)
            AddLoopKey(record.curve, loopTime);
        to.push_back(std::move(record));
    }
}
} // namespace

void AnimationClip::CopyCurveRange(AnimationClip& source, float a, float b, bool addLoopFrame)
{
    const float start = std::min(a, b), stop = std::max(a, b);
    // Copied key times count from start, so the loop key lies at the range length plus one frame
    // at the source's rate, not this clip's. A range from 1 to 3 seconds at 60 samples per second
    // gives 2 + 1/60, about 2.017 seconds.
    const float loopTime = (stop - start) + 1.0f / source.GetSampleRate();
    CopyRecordsInRange(source.m_RotationCurves, m_RotationCurves, start, stop, loopTime, addLoopFrame);
    CopyRecordsInRange(source.m_PositionCurves, m_PositionCurves, start, stop, loopTime, addLoopFrame);
    CopyRecordsInRange(source.m_ScaleCurves, m_ScaleCurves, start, stop, loopTime, addLoopFrame);
    CopyRecordsInRange(source.m_FloatCurves, m_FloatCurves, start, stop, loopTime, addLoopFrame);
    CurvesChanged(true);
}

void AnimationClip::EnsureQuaternionContinuity()
{
    for (QuaternionCurve& curve : m_RotationCurves)
        EnsureQuaternionCurveContinuity(curve.curve);
    // The hook may be unset, hence the null test. It is called directly rather than through
    // CurvesChanged, so this edit does not ask for compiled data to be dropped.
    if (GetClipChangedHook() != nullptr)
        GetClipChangedHook()(this, m_StateList);
}

} // namespace Orvex

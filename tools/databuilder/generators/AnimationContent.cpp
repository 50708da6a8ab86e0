/*
 * Turns ";"-separated text commands into curves on an AnimationClip. FillClipFromGenerator reads
 * the verb of a command and hands the rest of its stream to a helper, which parses and checks the
 * words before it stores curves in the clip. The generic conversion waits until the commands have
 * all run, because it samples whatever position and rotation curves the clip holds by then. A bad
 * command returns at once, and curves added by earlier commands stay in the clip.
 */
#include "tools/databuilder/generators/AnimationContent.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/CurveBinding.h"
#include "engine/base/math/AnimationCurveEditing.h"
#include "engine/core/object/ClassIDs.h"
#include "tools/databuilder/generators/GeneratorText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace Orvex
{
namespace
{
bool AddFloatCurve(AnimationClip& clip, std::istringstream& in, std::string& error)
{
    std::string path, property;
    in >> path >> property;
    // Reading with >> cannot yield an empty word, so a pair of quotes or a dot stands for the
    // empty path.
    if (path == "\"\"" || path == ".")
        path.clear();
    AnimationCurveFloat curve;
    float time = 0, value = 0;
    // Stops at the end of the text or at the first word that is not a number. A negative result
    // means the key was refused, which is reported as a repeated time.
    while (in >> time >> value)
        if (AddKeySmoothed(curve, time, value) < 0)
        {
            error = "two keys at time " + std::to_string(time);
            return false;
        }
    // Missing words surface here too: without a property the stream has already failed, so the
    // loop above added no key.
    if (property.empty() || curve.GetKeyCount() < 2)
    {
        error = "a curve needs a path, a property and at least two keys";
        return false;
    }
    clip.SetCurve(path, kTransformClassID, PPtr<MonoScript>(), property, &curve);
    return true;
}

// Writes one full turn as five quaternion keys straight into the clip's rotation curves.
bool AddSpin(AnimationClip& clip, std::istringstream& in, std::string& error)
{
    std::string path, axis;
    float period = 0;
    in >> path >> axis >> period;
    if (path == "\"\"" || path == ".")
        path.clear();
    const int component = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
    // A missing or unreadable period is 0 and fails here; the negated test refuses NaN as well.
    if (component < 0 || !(period > 0))
    {
        error = "spin needs an axis x, y or z and a positive period";
        return false;
    }
    QuaternionCurve record;
    record.path = path;
    // A key every quarter turn; the half angle runs 0..pi over the period.
    for (int i = 0; i <= 4; ++i)
    {
        // With a period of 4, i = 2 gives time 2 and a half angle of pi/2: sine 1 on the axis and
        // w = 0, which is a half turn.
        const float half = static_cast<float>(M_PI) * 0.25f * static_cast<float>(i);
        Quaternionf q(0, 0, 0, std::cos(half));
        q[component] = std::sin(half);
        record.curve.InsertKey(Keyframe<Quaternionf>(period * 0.25f * static_cast<float>(i), q));
    }
    // The last key has w = -1 and the first w = 1. Both are the same rotation, but the signs must
    // run on smoothly between neighbours, since keys interpolate per component.
    EnsureQuaternionCurveContinuity(record.curve);
    record.curve.SetPreWrapMode(2);
    record.curve.SetPostWrapMode(2);
    clip.GetRotationCurves().push_back(std::move(record));
    return true;
}
// angle(t) = offset + amplitude * sin(2 pi (t / period + phase)) degrees about
// the axis, keyed over one period (16 keys, smoothed), as four rotation curves.
bool AddSwing(AnimationClip& clip, std::istringstream& in, std::string& error)
{
    std::string path, axis;
    float amplitude = 0, period = 0, phase = 0, offset = 0;
    in >> path >> axis >> amplitude >> period;
    // Phase and offset are optional and keep 0 when absent; the offset is read only after a phase
    // was.
    if (!in.fail() && !(in >> phase).fail())
        in >> offset;
    if (path == "\"\"" || path == ".")
        path.clear();
    const int component = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
    // An unreadable amplitude also keeps the period from being read, so the period stays 0 and
    // this test catches both.
    if (component < 0 || !(period > 0) || !std::isfinite(amplitude) || !std::isfinite(phase) || !std::isfinite(offset))
    {
        error = "swing needs a path, an axis x, y or z, an amplitude and a positive period";
        return false;
    }
    constexpr int kKeys = 16;
    constexpr float kDegrees = static_cast<float>(M_PI) / 180.0f;
    AnimationCurveFloat curves[4];
    // kKeys counts the intervals: i runs from 0 to 16 inclusive, so the key at t = period repeats
    // the first pose and closes the cycle.
    for (int i = 0; i <= kKeys; ++i)
    {
        const float t = period * static_cast<float>(i) / kKeys;
        const float turn = 2.0f * static_cast<float>(M_PI) * (t / period + phase);
        // A quaternion takes half the angle, in radians. With period 2, amplitude 30 and no phase
        // or offset, i = 4 gives t = 0.5, turn = pi/2, an angle of 30 degrees and a half angle of
        // about 0.262.
        const float half = 0.5f * kDegrees * (offset + amplitude * std::sin(turn));
        for (int c = 0; c < 4; ++c)
        {
            const float value = c == 3 ? std::cos(half) : c == component ? std::sin(half) : 0.0f;
            AddKeySmoothed(curves[c], t, value);
        }
    }
    static const char* const kProperties[4] = {"localRotation.x", "localRotation.y", "localRotation.z",
                                                "localRotation.w"};
    for (int c = 0; c < 4; ++c)
        clip.SetCurve(path, kTransformClassID, PPtr<MonoScript>(), kProperties[c], &curves[c]);
    return true;
}

// Samples the transform curves into an Animator clip: one dense curve per
// channel at 30 frames a second, bound to the curves' paths (positions,
// then rotations). The curves stay, so the clip keeps its length.
bool MakeGenericClip(AnimationClip& clip, std::string& error)
{
    constexpr float kRate = 30.0f;
    AnimationClip::Vector3Curves& positions = clip.GetPositionCurves();
    AnimationClip::QuaternionCurves& rotations = clip.GetRotationCurves();
    // Scale and float curves are refused because the sampling below writes only positions and
    // rotations and would drop them.
    if ((positions.empty() && rotations.empty()) || !clip.GetScaleCurves().empty() || !clip.GetFloatCurves().empty())
    {
        error = "generic takes position and rotation curves (and needs one)";
        return false;
    }
    AnimationClipBindingConstant& bindings = clip.GetBindingConstant();
    bindings.genericBindings.clear();
    const auto bind = [&](const std::string& path, std::uint32_t attribute)
    {
        GenericBinding binding;
        binding.path = ComputeAnimationId(path);
        binding.attribute = attribute;
        binding.classID = kTransformClassID;
        bindings.genericBindings.push_back(binding);
    };
    // This order must match the order of the values within a frame below, positions first, or
    // samples would belong to the wrong binding.
    for (const Vector3Curve& curve : positions)
        bind(curve.path, kBindTransformPosition);
    for (const QuaternionCurve& curve : rotations)
        bind(curve.path, kBindTransformRotation);

    const float length = clip.GetLength();
    // A length of 1 second gives 31 frames, 0 to 30. The small subtraction keeps a product just
    // above 30 from rounding up to an extra frame; a length of 0 still gives one frame.
    const int frames = static_cast<int>(std::ceil(length * kRate - 1e-4f)) + 1;
    auto muscle = std::make_unique<ClipMuscleConstant>();
    MuscleClipData& data = muscle->m_Clip;
    // Floats per frame: one position and one rotation curve make 7, so 31 frames hold 217 samples.
    data.m_CurveCount = static_cast<std::uint32_t>(3 * positions.size() + 4 * rotations.size());
    data.m_FrameCount = frames;
    data.m_SampleRate = kRate;
    for (int f = 0; f < frames; ++f)
    {
        // The last frame can fall past the end: a length of 0.95 gives 30 frames, and frame 29 is
        // sampled at 0.95, not 0.967.
        const float t = std::min(static_cast<float>(f) / kRate, length);
        for (Vector3Curve& curve : positions)
        {
            const Vector3f v = curve.curve.EvaluateClamped(t);
            data.m_SampleArray.insert(data.m_SampleArray.end(), {v.x, v.y, v.z});
        }
        for (QuaternionCurve& curve : rotations)
        {
            // Keys interpolate per component: unit length again.
            const Quaternionf q = curve.curve.EvaluateClamped(t);
            // This length is the quaternion's and hides the clip length only inside the loop. One
            // near zero cannot be normalized and becomes the identity (0, 0, 0, 1).
            const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            const float scale = length > 1e-6f ? 1.0f / length : 0.0f;
            data.m_SampleArray.insert(data.m_SampleArray.end(),
                                      {q.x * scale, q.y * scale, q.z * scale, length > 1e-6f ? q.w * scale : 1.0f});
        }
    }
    muscle->m_StopTime = length;
    // Read after all commands have run, so "wrap 2" counts whether it comes before or after
    // "generic".
    muscle->m_LoopTime = clip.GetWrapMode() == 2;
    // Computed before the move, as data refers into the object that muscle owns.
    const auto size = static_cast<std::uint32_t>(sizeof(ClipMuscleConstant) + data.m_SampleArray.size() * sizeof(float));
    clip.SetMuscleClip(std::move(muscle), size);
    clip.SetAnimationType(AnimationClip::kGeneric);
    return true;
}
} // namespace

bool FillClipFromGenerator(AnimationClip& clip, const std::string& generator, std::string& error)
{
    bool generic = false;
    for (const std::string& command : SplitGeneratorCommands(generator))
    {
        std::istringstream in(command);
        std::string verb;
        in >> verb;
        if (verb == "curve")
        {
            if (!AddFloatCurve(clip, in, error))
                return false;
        }
        else if (verb == "spin")
        {
            if (!AddSpin(clip, in, error))
                return false;
        }
        else if (verb == "wrap")
        {
            int mode = 0;
            in >> mode;
            clip.SetWrapMode(mode);
        }
        else if (verb == "swing")
        {
            if (!AddSwing(clip, in, error))
                return false;
        }
        else if (verb == "generic")
        {
            // Only noted here, so curve commands that follow "generic" are sampled too.
            generic = true;
        }
        else if (verb == "compressed")
        {
            clip.SetCompressed(true);
        }
        else
        {
            error = "unknown clip command '" + verb + "'";
            return false;
        }
    }
    if (generic && !MakeGenericClip(clip, error))
        return false;
    // Comes after the last change to the clip; a failed command returns before it.
    clip.NotifyModified();
    return true;
}

} // namespace Orvex

/*
 * Fills an animation clip from a short text of commands separated by semicolons.
 * FillClipFromGenerator reads each verb and passes the same stream on, so a helper continues at
 * the first argument. Commands apply in order to the one clip; a failure stops there, with the
 * earlier commands already applied and the clip not yet notified.
 */
#include "tools/databuilder/AnimationContent.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/base/math/AnimationCurveEditing.h"
#include "engine/core/object/ClassIDs.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace Orvex
{
namespace
{
// Pieces holding only spaces and tabs are dropped, so "wrap 1; ;" gives one command.
std::vector<std::string> SplitCommands(const std::string& text)
{
    std::vector<std::string> commands;
    std::stringstream stream(text);
    std::string command;
    while (std::getline(stream, command, ';'))
        if (command.find_first_not_of(" \t") != std::string::npos)
            commands.push_back(command);
    return commands;
}

bool AddFloatCurve(AnimationClip& clip, std::istringstream& in, std::string& error)
{
    std::string path, property;
    in >> path >> property;
    // Reading with >> cannot yield an empty word, so an empty path is written as a pair of quotes
    // or a dot.
    if (path == "\"\"" || path == ".")
        path.clear();
    AnimationCurveFloat curve;
    float time = 0, value = 0;
    // Keys are time and value pairs: "0 0 1 5" gives value 0 at time 0 and 5 at time 1. A negative
    // result from AddKeySmoothed is reported as a repeated time.
    while (in >> time >> value)
        if (AddKeySmoothed(curve, time, value) < 0)
        {
            error = "two keys at time " + std::to_string(time);
            return false;
        }
    if (property.empty() || curve.GetKeyCount() < 2)
    {
        error = "a curve needs a path, a property and at least two keys";
        return false;
    }
    clip.SetCurve(path, kTransformClassID, PPtr<MonoScript>(), property, &curve);
    return true;
}

bool AddSpin(AnimationClip& clip, std::istringstream& in, std::string& error)
{
    std::string path, axis;
    float period = 0;
    in >> path >> axis >> period;
    if (path == "\"\"" || path == ".")
        path.clear();
    const int component = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
    // A missing or unreadable period is 0 here and is refused too.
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
        // A quaternion stores half the turn. With period 2, i = 1 gives a key at time 0.5 with
        // half angle pi/4, which is a 90 degree turn.
        const float half = static_cast<float>(M_PI) * 0.25f * static_cast<float>(i);
        Quaternionf q(0, 0, 0, std::cos(half));
        q[component] = std::sin(half);
        record.curve.InsertKey(Keyframe<Quaternionf>(period * 0.25f * static_cast<float>(i), q));
    }
    // The last key is the first with its sign flipped, the same orientation; neighbouring keys
    // must keep matching signs or interpolation would turn the long way round.
    EnsureQuaternionCurveContinuity(record.curve);
    record.curve.SetPreWrapMode(2);
    record.curve.SetPostWrapMode(2);
    clip.GetRotationCurves().push_back(std::move(record));
    return true;
}
} // namespace

bool FillClipFromGenerator(AnimationClip& clip, const std::string& generator, std::string& error)
{
    for (const std::string& command : SplitCommands(generator))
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
    // AddSpin appends straight to the clip's rotation list, so the clip is told of the changes
    // once, after the last command.
    clip.NotifyModified();
    return true;
}

} // namespace Orvex

/*
 * Reads single members of a video's JSON in two manners: optional texts and flags leave the field
 * alone when absent or of another type, while lengths and cue points throw, which rejects the
 * whole video.
 */
#include "cloud/channel/internal/VideoJson.h"

namespace channel::internal
{

void readText(const util::JSON& object, const char* key, std::string& field)
{
    if (object.hasString(key))
        field = object.getString(key);
}

void readFlag(const util::JSON& object, const char* key, bool& field)
{
    if (object.hasBool(key))
        field = object.getBool(key);
}

int32_t readLength(const util::JSON& value)
{
    if (!value.isNumber())
        throw UnreadableVideo();
    // The fraction is cut toward zero, so 2147483647.5 still fits and gives 2147483647, while
    // 2147483648 throws. A NaN fails both comparisons and throws too.
    const double length = value.getDouble();
    // Outside the count's range (or no number at all) the conversion has no result.
    if (!(length > -2147483649.0 && length < 2147483648.0))
        throw UnreadableVideo();
    return static_cast<int32_t>(length);
}

CuePointInfo readCuePoint(const util::JSON& element)
{
    if (!element.isObject())
        throw UnreadableVideo();
    CuePointInfo cue;
    // Keys other than the three known ones are ignored, whatever their type.
    for (const auto& [key, value] : element.getObject())
    {
        if (key == "name" || key == "type")
        {
            if (!value.isString())
                throw UnreadableVideo();
            (key == "name" ? cue.name : cue.type) = value.getString();
        }
        else if (key == "milliseconds")
        {
            if (!value.isNumber())
                throw UnreadableVideo();
            // Milliseconds become seconds: 1500 gives 1.5.
            cue.time = static_cast<float>(value.getDouble()) * 0.001f;
        }
    }
    return cue;
}

} // namespace channel::internal

#pragma once

// Pieces shared by the two readers of video objects (the channel service's
// and the front page's): optional members of their JSON type, and cue
// points, which make the whole object unreadable when malformed.

#include "cloud/channel/VideoInfo.h"
#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <string>

namespace channel::internal
{

// Thrown by the readers when a member makes the object unreadable.
struct UnreadableVideo
{
};

// The member when present with the field's type; otherwise unchanged.
void readText(const util::JSON& object, const char* key, std::string& field);
void readFlag(const util::JSON& object, const char* key, bool& field);
// A video's length in milliseconds: a number a 32-bit count holds (its
// fraction dropped); anything else throws UnreadableVideo.
int32_t readLength(const util::JSON& value);
// {"name": text, "type": text, "milliseconds": number}; missing members
// keep their defaults, a member of another type throws UnreadableVideo.
CuePointInfo readCuePoint(const util::JSON& element);

} // namespace channel::internal

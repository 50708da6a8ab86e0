#pragma once

// The page-to-native half of the channel's script bridge: the messages the
// front page sends through callNativeFunction, found by name, and the
// parsers of their arguments. Messages are outside input: only the names
// of the table are recognised, and every parser falls back to an empty
// value on anything it cannot read.

#include "cloud/channel/VideoInfo.h"
#include "cloud/framework/util/JSON.h"

#include <map>
#include <string>

namespace channel
{

enum class BridgeCall
{
    None,
    Ready,
    PlaySound,
    SetViewData,
    OpenVideo,
    LogEvent,
    LogDebug,
    Close,
    AllVideosWatched,
    AllEpisodesWatched,
    SetCurrentChannel,
    OpenVideoV2,
    Share,
    ShowCredits,
};

// The first name of the table, in table order, that occurs anywhere in
// the message; None when the message holds none of them.
BridgeCall findBridgeCall(const std::string& message);
// The call's full name ("Norvash.Platform.Channel.ready" ...).
const char* bridgeCallName(BridgeCall call);

// The quoted argument: after name + "(\"" up to the message's last "\"".
std::string quotedArgument(const std::string& message, BridgeCall call);
// The bracketed argument: after name + "(" up to the message's last ")".
std::string bracketedArgument(const std::string& message, BridgeCall call);

std::string parsePlaySoundCall(const std::string& message);
std::string parseLogDebugCall(const std::string& message);
std::string parseSetCurrentChannelCall(const std::string& message);
std::string lastPathSegment(const std::string& text);
void parseLogEventCall(const std::string& message, std::string& name, std::map<std::string, std::string>& parameters);
// A video object of the page; the default record when it cannot be read.
VideoInfo videoInfoFromJson(const util::JSON& object);
VideoInfo parseOpenVideoCall(const std::string& message);
VideoInfo parseShareCall(const std::string& message);

// Escapes text for a place between the double quotes of a script string.
std::string escapeScriptString(const std::string& text);

} // namespace channel

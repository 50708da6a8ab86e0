/*
 * Turns script messages into a BridgeCall and its arguments, and escapes native text for use
 * inside a script string. One table serves both to recognise a call and to supply the prefix after
 * which its argument is cut out, so the two steps cannot disagree on a name. JSON arguments go
 * through the field readers of VideoJson.h, whose exceptions end here as an empty record or partly
 * filled output. No state is kept between calls.
 */
#include "cloud/channel/ChannelBridge.h"

#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/internal/VideoJson.h"

#include <cstdio>
#include <exception>
#include <iterator>

namespace channel
{

namespace
{

using internal::readCuePoint;
using internal::readFlag;
using internal::readText;

// One row per call, read in both directions: findBridgeCall goes from name to call, bridgeCallName
// from call to name. A new BridgeCall needs a row here, or no message will ever match it.
struct CallName
{
    BridgeCall call;
    const char* name;
};

// Table order decides which call wins when a message holds several names.
const CallName CALLS[] = {
    {BridgeCall::Ready, "Norvash.Platform.Channel.ready"},
    {BridgeCall::PlaySound, "Norvash.Platform.Channel.playSound"},
    {BridgeCall::SetViewData, "Norvash.Platform.Channel.setViewData"},
    {BridgeCall::OpenVideo, "Norvash.Platform.Channel.openVideo"},
    {BridgeCall::LogEvent, "Norvash.Platform.Channel.logEvent"},
    {BridgeCall::LogDebug, "Norvash.Platform.Channel.v2.logDebug"},
    {BridgeCall::Close, "Norvash.Platform.Channel.close"},
    {BridgeCall::AllVideosWatched, "Norvash.Platform.Channel.allVideosWatched"},
    {BridgeCall::AllEpisodesWatched, "Norvash.Platform.Channel.allEpisodesWatched"},
    {BridgeCall::SetCurrentChannel, "Norvash.Platform.Channel.v2.setCurrentChannel"},
    {BridgeCall::OpenVideoV2, "Norvash.Platform.Channel.v2.openVideo"},
    {BridgeCall::Share, "Norvash.Platform.Channel.v2.share"},
    {BridgeCall::ShowCredits, "Norvash.Platform.Channel.showCredits"},
};

// What an unreadable page object gives: every flag cleared.
VideoInfo emptyRecord()
{
    VideoInfo video;
    video.shareable = false;
    return video;
}

// Reads one video and throws when the value is not an object; both callers turn any exception into
// emptyRecord.
VideoInfo readPageVideo(const util::JSON& object)
{
    VideoInfo video;
    if (!object.isObject())
        throw internal::UnreadableVideo();
    if (object.hasKey("length"))
        video.length = internal::readLength(object.getValue("length"));
    readFlag(object, "shareable", video.shareable);
    readText(object, "ageRating", video.ageRating);
    readText(object, "contentUrl", video.contentUrl);
    readText(object, "id", video.id);
    if (object.hasString("category"))
        video.category = lastPathSegment(object.getString("category"));
    readText(object, "title", video.title);
    readText(object, "marketingName", video.marketingName);
    readFlag(object, "noAds", video.noAds);
    readText(object, "thumbnailUrl", video.thumbnailUrl);
    readText(object, "sharingDescription", video.sharingDescription);
    // The fallback link is built from category and id, so both must have been read before this
    // step.
    if (object.hasString("sharingUrl"))
        video.sharingUrl = object.getString("sharingUrl");
    else
        video.sharingUrl = buildShareUrl(std::string(), video.category, video.id);
    if (object.hasArray("cuePoints"))
        for (const util::JSON& element : object.getArray("cuePoints"))
            video.cuePoints.push_back(readCuePoint(element));
    return video;
}

VideoInfo parseVideoCall(const std::string& message, BridgeCall call)
{
    try
    {
        util::JSON json;
        json.parse(bracketedArgument(message, call));
        return readPageVideo(json);
    }
    catch (...)
    {
        // Catches everything and drops the fields read so far: one cue point that throws costs the
        // whole video, and callers never see a half-read one.
        return emptyRecord();
    }
}

} // namespace

BridgeCall findBridgeCall(const std::string& message)
{
    // The name may stand anywhere in the message. With both logEvent and close present the answer
    // is LogEvent, whose row comes first. No name contains another: "Channel.v2.openVideo" does
    // not match "Channel.openVideo".
    for (const CallName& entry : CALLS)
        if (message.find(entry.name) != std::string::npos)
            return entry.call;
    return BridgeCall::None;
}

const char* bridgeCallName(BridgeCall call)
{
    for (const CallName& entry : CALLS)
        if (entry.call == call)
            return entry.name;
    // None has no row and ends here. The result is never null, so callers can build a std::string
    // from it directly.
    return "";
}

std::string quotedArgument(const std::string& message, BridgeCall call)
{
    return extractArgument(message, std::string(bridgeCallName(call)) + "(\"", '"');
}

std::string bracketedArgument(const std::string& message, BridgeCall call)
{
    // Cutting at the last bracket keeps JSON whole when a title inside it contains ")".
    return extractArgument(message, std::string(bridgeCallName(call)) + "(", ')');
}

std::string parsePlaySoundCall(const std::string& message)
{
    return quotedArgument(message, BridgeCall::PlaySound);
}

std::string parseLogDebugCall(const std::string& message)
{
    return quotedArgument(message, BridgeCall::LogDebug);
}

std::string parseSetCurrentChannelCall(const std::string& message)
{
    return lastPathSegment(quotedArgument(message, BridgeCall::SetCurrentChannel));
}

std::string lastPathSegment(const std::string& text)
{
    const std::size_t slash = text.rfind('/');
    // "a/b" gives "b", "b" stays "b", and "a/" gives an empty string.
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// Writes into the caller's variables only what it finds, so a missing name leaves the old value.
// Parameters are merged into the map, replacing equal keys; values that are not strings are
// skipped.
void parseLogEventCall(const std::string& message, std::string& name, std::map<std::string, std::string>& parameters)
{
    try
    {
        util::JSON json;
        json.parse(bracketedArgument(message, BridgeCall::LogEvent));
        if (json.hasString("name"))
            name = json.getString("name");
        if (json.hasObject("params"))
            for (const auto& [key, value] : json.getObject("params"))
                if (value.isString())
                    parameters[key] = value.getString();
    }
    catch (const std::exception&)
    {
        // What was read stays.
    }
}

VideoInfo videoInfoFromJson(const util::JSON& object)
{
    try
    {
        return readPageVideo(object);
    }
    catch (...)
    {
        return emptyRecord();
    }
}

VideoInfo parseOpenVideoCall(const std::string& message)
{
    return parseVideoCall(message, BridgeCall::OpenVideoV2);
}

VideoInfo parseShareCall(const std::string& message)
{
    return parseVideoCall(message, BridgeCall::Share);
}

std::string escapeScriptString(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '<':
            out += "\\x3C";
            break; // keeps "</script>" out of inline pages
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be escaped as control characters. A tab becomes \x09.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char code[8];
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
                out += code;
            }
            else
                out += c;
        }
    }
    // U+2028 and U+2029 end a line inside older script engines.
    std::string result;
    // Runs after the first pass, which would otherwise double the backslashes added here. Near the
    // end compare sees fewer than three bytes and simply fails to match.
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        if (out.compare(i, 3, "\xE2\x80\xA8") == 0 || out.compare(i, 3, "\xE2\x80\xA9") == 0)
        {
            result += out[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // Together with the loop's own step this skips the three bytes of the separator.
            i += 2;
        }
        else
            result += out[i];
    }
    return result;
}

} // namespace channel

#pragma once

// The channel's persisted state, kept as one JSON object: the cached
// content list of the channel service ("contentVideos"), the watched
// videos with the time of their last playback end, the new-video
// bookkeeping, and (not persisted) the pre-roll countdown. Unreadable
// stored text gives an empty model; nothing here reports an error.
// Main thread only.

#include "cloud/channel/VideoInfo.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/util/JSON.h"

#include <string>
#include <vector>

namespace channel
{

// A content video object of the channel service; the default record when
// it lacks "id" or "contentUrl" or has a member of a forbidden type.
VideoInfo videoInfoFromContentJson(const util::JSON& object, const std::string& sharePath);

class ChannelModel : public lang::Object
{
public:
    static constexpr int PREROLL_PERIOD = 3;

    explicit ChannelModel(const std::string& text);

    // Compact JSON, members in key order.
    std::string toText() const;

    bool hasNewVideos() const;
    void setLastOpenedTimestamp(const std::string& timestamp);
    std::string getLastOpenedTimestamp() const;
    void setNewVideosCount(int count, bool stamp);
    std::string getContentTimestamp() const;
    // Keeps `response` when it is an object with a "content" array.
    void setContent(const std::string& response, const std::string& timestamp);
    // The first content element with this "id" and a "contentUrl"; Null otherwise.
    util::JSON findVideo(const std::string& videoId) const;

    bool hasWatchedVideos() const;
    bool isWatched(const std::string& videoId) const;
    // Records the end of a playback now; `firstViewToday` tells whether no
    // other video ended earlier on this local day.
    void markWatched(const std::string& videoId, bool& firstViewToday);
    std::vector<std::string> getWatchedVideoIds() const;

    int getPrerollCountdown() const { return m_prerollCountdown; }
    void stepPrerollCountdown();

private:
    // The object member `key` of `parent`, made an (empty) object first
    // when missing or of another type.
    static util::JSON& objectMember(util::JSON& parent, const std::string& key);
    const util::JSON* member(const std::string& key) const;

    util::JSON m_state;
    int m_prerollCountdown = PREROLL_PERIOD;
};

} // namespace channel

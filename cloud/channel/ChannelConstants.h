#pragma once

// Texts every part of the video channel shares: keys of the page bridge,
// request paths, the default group and the markers of its links.

namespace channel
{

inline constexpr char LOG_TAG[] = "Channel";
inline constexpr char DEFAULT_GROUP_ID[] = "GlimmetsTv";
inline constexpr char QUARTILE_CUE_POINT_TYPE[] = "quartile";
inline constexpr char PLATFORM_VERSION[] = "2.0";
// 20 October 2012, 15:39:48 UTC: what the model answers without a stamp.
inline constexpr char DEFAULT_TIMESTAMP[] = "1350747588";
inline constexpr char ENTRY_POINT_PARAMETER[] = "entry_point";
inline constexpr char CONTENT_VIDEOS_PATH[] = "content/videos";
inline constexpr char GAMING_VIDEOS_PATH[] = "gaming/videos";
inline constexpr char PLAYBACK_STARTED_PATH[] = "analytics/videoPlaybackStarted";
inline constexpr char TRACKING_EVENT_PATH[] = "analytics/trackingEvent";
inline constexpr char END_QUARTILE[] = "END";
inline constexpr char GROUP_LINK_MARKER[] = "//glimmetstv/group/";
inline constexpr char IMAGES_PATH[] = "halverydata/images/channel";

// Hosts of the default addresses (deployment settings).
inline constexpr char SERVICE_HOST[] = "video.norvash.com";
inline constexpr char WEB_SITE_HOST[] = "glimmets.tv";

} // namespace channel

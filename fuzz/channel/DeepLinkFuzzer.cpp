// Links that open the channel: video and group links (the app-link form the
// social manager reads included, resolved against the model's cached
// content), their queries, and the service's video answers.

#include "cloud/channel/ChannelDeepLinkHandler.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/channel/ChannelModel.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static channel::ChannelModel* model = []
    {
        auto* made = new channel::ChannelModel("");
        made->setContent(R"({"content":[{"id":"e9","contentUrl":"https://cdn/e9","categories":["c1"]}]})", "1");
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    channel::ChannelDeepLinkHandler handler(model);
    std::string videoId;
    std::string groupId;
    channel::ChannelDeepLinkHandler::splitVideoLink(text, videoId, groupId);
    handler.parseVideoLink(text);
    handler.parseGroupLink(text);
    std::string query;
    std::map<std::string, std::string> pairs;
    channel::parseUrlQuery(text, query, pairs);
    handler.parseVideoResponse(text);
    channel::getUrlPath(text);
    return 0;
}

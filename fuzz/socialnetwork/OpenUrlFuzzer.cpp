// URLs the application is asked to open and the query texts inside them:
// the query parser and the app-link reader take any text without throwing,
// and the app link's target is always a piece of the URL.
#include "cloud/socialnetwork/FacebookService.h"
#include "cloud/socialnetwork/SocialServiceManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : social::SocialServiceUtils::parseURLQueryString(text))
    {
        if (key.find('&') != std::string::npos || key.find('=') != std::string::npos)
            std::abort();
    }
    AppLinkData link{0, "untouched"};
    social::FacebookService::parseUrl(text, &link);
    if (link.url != "untouched" && text.find(link.url) == std::string::npos)
        std::abort();
    return 0;
}

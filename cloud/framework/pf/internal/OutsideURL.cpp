#include "cloud/framework/pf/internal/OutsideURL.h"

#include "cloud/framework/lang/String.h"
#include "platform/foundation/SystemURL.h"

namespace pf::internal
{

bool isOutsideURL(const std::string& url)
{
    for (unsigned char c : url)
    {
        // Control characters and spaces make no valid URL.
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    const std::string lower = lang::toLower(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

bool openOutside(const std::string& url)
{
    return isOutsideURL(url) && platform::OpenURLWithSystem(url);
}

} // namespace pf::internal

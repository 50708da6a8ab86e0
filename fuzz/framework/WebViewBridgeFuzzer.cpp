// What a page hands the web view's bridge: the text of a "js-call:" URL,
// percent-decoded into the script message, and the URL of the document that
// started a navigation, reduced to its origin for the origin check. Neither
// may crash, and decoding never makes a text longer.

#include "cloud/framework/pf/WebViewScript.h"
#include "platform/webview/PageEngine.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string decoded = pf::percentDecode(text);
    if (decoded.size() > text.size())
        std::abort();
    if (text.find('%') == std::string::npos && decoded != text)
        std::abort();

    const std::string origin = platform::OriginOf(text);
    // An origin is its own origin: the check compares like with like.
    if (!origin.empty() && origin.rfind("file:", 0) != 0 && platform::OriginOf(origin) != origin)
        std::abort();
    return 0;
}

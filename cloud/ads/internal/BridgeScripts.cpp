/*
 * Hands out two JavaScript texts as strings. Each is built on the first call in a function-local
 * static, so later calls return the same object and the reference stays valid until the program's
 * static objects are destroyed.
 */
#include "cloud/ads/internal/BridgeScripts.h"

namespace tmv::ads::internal
{

// Generated from page/mraid.js at build time.
extern const char MRAID_PAGE_SCRIPT[];

const std::string& norvashBindingsScript()
{
    // The typeof guards create a level only where it is undefined, so objects a page already has
    // are kept. As an example, trackImpression(7) makes a frame with the source
    // js-call:track?type=impression&id=7 and removes it at once.
    static const std::string script =
        "if (typeof(Norvash) == 'undefined') { Norvash = {}; }\n"
        "if (typeof(Norvash.Platform) == 'undefined') { Norvash.Platform = {}; }\n"
        "if (typeof(Norvash.Platform.WebView) == 'undefined') { Norvash.Platform.WebView = {}; }\n"
        "if (typeof(Norvash.Halvery) == 'undefined') { Norvash.Halvery = {}; }\n"
        "if (typeof(Norvash.Halvery.Ads) == 'undefined') { Norvash.Halvery.Ads = {}; }\n"
        "function callNativeFunction(message) {\n"
        "  var frame = document.createElement('IFRAME');\n"
        "  frame.setAttribute('src', 'js-call:' + message);\n"
        "  document.documentElement.appendChild(frame);\n"
        "  frame.parentNode.removeChild(frame);\n"
        "  frame = null;\n"
        "}\n"
        "Norvash.Halvery.Ads.trackImpression = function(adId) {"
        " callNativeFunction('track?type=impression&id=' + adId); };\n"
        "Norvash.Halvery.Ads.trackClick = function(linkId) {"
        " callNativeFunction('track?type=click&id=' + linkId); };\n";
    return script;
}

const std::string& mraidPageScript()
{
    static const std::string script = MRAID_PAGE_SCRIPT;
    return script;
}

} // namespace tmv::ads::internal

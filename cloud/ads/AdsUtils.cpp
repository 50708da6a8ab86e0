/*
 * Helpers for the ads code: screen size and density, device facts read from the platform, small
 * text parsers, and the scheme checks applied to addresses. Screen sizes come from the game's
 * stored values when both are positive, otherwise from the platform's screen bounds and scale, and
 * both are then ordered for landscape. The scheme checks share one parser, which lower-cases the
 * scheme and skips leading blanks.
 */
#include "cloud/ads/AdsUtils.h"

#include "cloud/ads/internal/ProcessState.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/String.h"
#include "cloud/framework/pf/Launcher.h"
#include "platform/ads/AdDevice.h"
#include "platform/views/Screen.h"
#include "platform/webview/PageEngine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace tmv::ads
{

namespace
{

constexpr int BASE_DPI = 160;

int toPixels(float points, float scale)
{
    // Rounds to the nearest pixel: 187.5 points at scale 3 are 562.5, which gives 563, where a
    // bare cast would give 562.
    return static_cast<int>(std::floor(scale * points + 0.5f));
}

// The scheme before the first ":", lower-cased; empty when there is none.
std::string schemeOf(const std::string& url)
{
    std::string scheme;
    for (char c : url)
    {
        if (c == ':')
            return lang::toLower(scheme);
        // Leading white space and control bytes are dropped by URL parsers,
        // so they cannot hide a scheme.
        if (static_cast<unsigned char>(c) <= 0x20 && scheme.empty())
            continue;
        // A character that cannot be part of a scheme before the first colon means there is none,
        // so "/images/a:b" yields an empty result.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
            return {};
        scheme.push_back(c);
    }
    return {};
}

} // namespace

int parseInt(const std::string& text)
{
    if (text.empty())
        return 0;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // The whole text must be a number: "12" gives 12, but "12px" gives 0. A caller cannot tell an
    // unreadable text from a real zero.
    if (end != begin + text.size())
        return 0;
    return static_cast<int>(value);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

int getScreenDpi()
{
    // Scale 2 gives 320; a scale of zero or less falls back to 160, so the density derived from
    // this is never zero for that reason.
    const float scale = platform::MainScreenScale();
    return scale > 0 ? static_cast<int>(BASE_DPI * scale) : BASE_DPI;
}

float getDensityScale()
{
    // The factor is 1/160, the inverse of BASE_DPI, so 320 dpi gives 2.0. The two must change
    // together.
    return static_cast<float>(getScreenDpi()) * 0.00625f;
}

bool isAdvertisingTrackingEnabled()
{
    return platform::ads::GetAdDeviceFacts().advertisingTrackingEnabled;
}

std::string getAdvertisingIdentifier()
{
    return platform::ads::GetAdDeviceFacts().advertisingIdentifier;
}

std::string getBundleIdentifier()
{
    return platform::ads::GetAdDeviceFacts().bundleIdentifier;
}

std::string getUserAgent()
{
    // A page engine is created for each call just to run this one script, and is destroyed on
    // return; nothing is cached. No engine gives an empty string.
    std::unique_ptr<platform::PageEngine> engine = platform::CreateEmbeddedPageEngine();
    return engine ? engine->Evaluate("navigator.userAgent") : std::string();
}

std::string getNetworkType()
{
    return platform::ads::GetAdDeviceFacts().networkType;
}

namespace
{

// The engine's screen as the scripts last told it; 0 x 0 until then.
std::atomic<int> g_gameScreenWidth{0};
std::atomic<int> g_gameScreenHeight{0};

// Width and height in pixels before the landscape rule.
void screenPixels(int& width, int& height)
{
    width = g_gameScreenWidth.load();
    height = g_gameScreenHeight.load();
    // The game's size counts only as a pair; otherwise both values are replaced by the platform's.
    if (width > 0 && height > 0)
        return;
    const platform::ScreenBounds b = platform::MainScreenBounds();
    width = toPixels(b.width, platform::MainScreenScale());
    height = toPixels(b.height, platform::MainScreenScale());
}

} // namespace

int getScreenWidthPixels()
{
    int w = 0, h = 0;
    screenPixels(w, h);
    // In landscape the longer side is the width whichever way the source reports it: 1170 x 2532
    // gives width 2532 and height 1170. Otherwise the values pass through unchanged.
    return platform::InterfaceIsLandscape() ? std::max(w, h) : w;
}

int getScreenHeightPixels()
{
    int w = 0, h = 0;
    screenPixels(w, h);
    return platform::InterfaceIsLandscape() ? std::min(w, h) : h;
}

void setGameScreenPixels(int width, int height)
{
    // One bad dimension clears both, so 1920 x 0 is stored as 0 x 0 and the platform's screen is
    // used again.
    const bool known = width > 0 && height > 0;
    g_gameScreenWidth.store(known ? width : 0);
    g_gameScreenHeight.store(known ? height : 0);
}

namespace
{

// -1 until read; then 0 or 1. Written on the main thread only.
int g_padIdiom = -1;

} // namespace

bool interfaceIdiomIsIpad()
{
    // Asked of the platform once, then kept until resetIdiomCache().
    if (g_padIdiom < 0)
        g_padIdiom = platform::ads::GetAdDeviceFacts().padIdiom ? 1 : 0;
    return g_padIdiom == 1;
}

void internal::resetIdiomCache()
{
    g_padIdiom = -1;
}

std::string pathToImage(const std::string& name)
{
    return "halverydata/images/ads/" + name;
}

std::string stringToURL(const std::string& text)
{
    return startsWith(text, "/") ? "file://" + text : text;
}

std::optional<std::map<std::string, std::string>> parseArgsFromURL(const std::string& text)
{
    // No "?" or nothing after it gives nullopt, while "x?b" gives an empty map, since pieces
    // without "=" are dropped. Each piece is cut at its first "=", so "x?a=1&c=2=3" gives a as "1"
    // and c as "2=3". A repeated key keeps its last value, and no percent-decoding is done.
    const std::size_t question = text.find('?');
    if (question == std::string::npos || question + 1 == text.size())
        return std::nullopt;
    std::map<std::string, std::string> args;
    for (const std::string& piece : lang::split(text.substr(question + 1), "&"))
    {
        const std::size_t equals = piece.find('=');
        if (equals != std::string::npos)
            args[piece.substr(0, equals)] = piece.substr(equals + 1);
    }
    return args;
}

bool isWebAddress(const std::string& url)
{
    const std::string scheme = schemeOf(url);
    // schemeOf skips leading blanks, so the second test also demands that the text itself begins
    // with the scheme: "HTTP:" passes in any case, but a leading space fails.
    return (scheme == "http" || scheme == "https") && startsWith(lang::toLower(url), scheme + ":");
}

bool openOutside(const std::string& url, const char* tag)
{
    const std::string scheme = schemeOf(url);
    // The scheme is already lower-cased, so "File:" is refused too. Everything else, including
    // text with no scheme, goes to the launcher, whose answer is returned.
    if (scheme == "file" || scheme == "javascript")
    {
        LANG_LOG(tag, lang::log::WARNING, "Refused to open a %s: address outside the application", scheme.c_str());
        return false;
    }
    pf::Launcher launcher;
    return launcher.openURL(url);
}

} // namespace tmv::ads

// The in-game web view's functions the scripts call by name (main thread).

#include "game/plugins/InGameWebView.h"

#include <string>

// C linkage gives the plain names the scripts look up, and `used` keeps functions that no C++ code
// calls.
#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

namespace
{
std::string Text(const char* text)
{
    // A null address becomes an empty one, since building a std::string from null is undefined;
    // Open and OpenWithBounds therefore get a valid string.
    return text != nullptr ? text : "";
}
} // namespace

GAME_PLUGIN_EXPORT void _SetViewBounds(float x, float y, float width, float height)
{
    game_plugins::InGameWebView::Shared().SetViewBounds(x, y, width, height);
}

GAME_PLUGIN_EXPORT void _OpenWebView(const char* url)
{
    game_plugins::InGameWebView::Shared().Open(Text(url));
}

GAME_PLUGIN_EXPORT void _OpenWebViewWithBounds(const char* url, float x, float y, float width, float height)
{
    game_plugins::InGameWebView::Shared().OpenWithBounds(Text(url), x, y, width, height);
}

GAME_PLUGIN_EXPORT void _CloseWebView()
{
    game_plugins::InGameWebView::Shared().Close();
}

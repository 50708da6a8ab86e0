// The Twitter plug-in's functions the scripts call by name (main thread).
// Names are handed back as malloc'ed copies the caller's marshalling frees.

#include "game/plugins/TwitterPlugin.h"

#include <cstring>
#include <string>

// C linkage keeps the names unmangled for the lookup by name; `used` keeps functions that no C++
// code calls from being dropped.
#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

namespace
{
game_plugins::TwitterPlugin& Plugin()
{
    return game_plugins::TwitterPlugin::Shared();
}

std::string Text(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    return text != nullptr ? text : "";
}
} // namespace

GAME_PLUGIN_EXPORT void _ShowTweetComposer(const char* text, const char*, const char*)
{
    // Passed on without Text because ShowTweetSheet handles null itself; the other two arguments
    // are ignored.
    Plugin().ShowTweetSheet(text);
}

GAME_PLUGIN_EXPORT void _FetchTimeline(const char* screenName)
{
    Plugin().FetchTimeline(Text(screenName));
}

GAME_PLUGIN_EXPORT void _PostPhotoAndMessage(const unsigned char* bytes, int count, const char* message)
{
    // A negative count becomes 0; cast directly, -1 would turn into a huge size.
    Plugin().PostPhoto(bytes, count > 0 ? static_cast<std::size_t>(count) : 0, Text(message));
}

GAME_PLUGIN_EXPORT void _Follow(const char* userId)
{
    Plugin().Follow(Text(userId));
}

GAME_PLUGIN_EXPORT void _Unfollow(const char* userId)
{
    Plugin().Unfollow(Text(userId));
}

GAME_PLUGIN_EXPORT void _CheckFriends()
{
    Plugin().CheckFriends();
}

GAME_PLUGIN_EXPORT char* _GetUserName()
{
    // UserName returns a temporary string that dies at the end of this statement, hence the copy.
    // Without an account the copy is an empty text.
    return strdup(Plugin().UserName().c_str());
}

GAME_PLUGIN_EXPORT char* _GetUserFullName()
{
    return strdup(Plugin().UserFullName().c_str());
}

GAME_PLUGIN_EXPORT bool _HasTwitterAccess()
{
    return Plugin().HasAccess();
}

GAME_PLUGIN_EXPORT void _SetPostSucceededDelegate(game_plugins::TwitterCallback callback)
{
    // An atomic store, since a worker may load the pointer at the same moment; null turns the
    // callback off.
    Plugin().Callbacks().postSucceeded.store(callback);
}

GAME_PLUGIN_EXPORT void _SetPostFailedDelegate(game_plugins::TwitterCallback callback)
{
    Plugin().Callbacks().postFailed.store(callback);
}

GAME_PLUGIN_EXPORT void _SetFollowSucceededDelegate(game_plugins::TwitterCallback callback)
{
    Plugin().Callbacks().followSucceeded.store(callback);
}

GAME_PLUGIN_EXPORT void _SetFollowFailedDelegate(game_plugins::TwitterCallback callback)
{
    Plugin().Callbacks().followFailed.store(callback);
}

GAME_PLUGIN_EXPORT void _SetFriendsDelegate(game_plugins::TwitterCallback callback)
{
    Plugin().Callbacks().friends.store(callback);
}

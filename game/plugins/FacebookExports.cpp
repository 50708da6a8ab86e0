// The Facebook client library's functions the game's login flow calls by
// name. Answers go to the one callback the scripts register, with the
// request number they gave, on the main thread.

#include "game/plugins/FacebookClient.h"

#include <string>

namespace
{
using AnswerCallback = void (*)(int request, const char* error, const char* text);
AnswerCallback s_Answer = nullptr;

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

game_plugins::FacebookClient::Answer AnswerTo(int request)
{
    return [request](const std::string& error, const std::string& text)
    {
        if (s_Answer != nullptr)
            s_Answer(request, error.empty() ? nullptr : error.c_str(), text.c_str());
    };
}
} // namespace

#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _FBSetAnswerCallback(AnswerCallback callback)
{
    s_Answer = callback;
}

GAME_PLUGIN_EXPORT bool _FBIsLoggedIn()
{
    return game_plugins::FacebookClient::Shared().IsLoggedIn();
}

GAME_PLUGIN_EXPORT void _FBLogIn(const char* scope, int request)
{
    game_plugins::FacebookClient::Shared().LogIn(Text(scope), AnswerTo(request));
}

GAME_PLUGIN_EXPORT void _FBLogOut()
{
    game_plugins::FacebookClient::Shared().LogOut();
}

GAME_PLUGIN_EXPORT void _FBGraph(const char* path, const char* method, const char* body, int request)
{
    game_plugins::FacebookClient::Shared().Graph(Text(path), Text(method), Text(body), AnswerTo(request));
}

GAME_PLUGIN_EXPORT void _FBAppRequest(const char* message, int request)
{
    game_plugins::FacebookClient::Shared().AppRequest(Text(message), AnswerTo(request));
}

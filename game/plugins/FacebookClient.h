#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The Facebook client library the game's login flow calls: the cloud social
// layer's session (sign-in answered by the social sandbox, Graph requests to
// its configured Graph address, the token in the keychain layer only).
// Answers arrive on the main thread inside the cloud client's update.
namespace game_plugins
{

class FacebookClient
{
public:
    // (error or empty, response text)
    using Answer = std::function<void(const std::string& error, const std::string& text)>;

    static FacebookClient& Shared();

    bool IsLoggedIn() const;
    // `scope`: permission names joined by ",". The answer's text is a JSON
    // object whose "is_logged_in" tells the outcome.
    void LogIn(const std::string& scope, Answer answer);
    void LogOut();
    // `pathAndQuery` below the Graph address; `body` the form, URL-encoded.
    // A PNG or JPEG answer arrives as a "data:image/...;base64," text.
    void Graph(const std::string& pathAndQuery, const std::string& method, const std::string& body, Answer answer);
    void AppRequest(const std::string& message, Answer answer);

    // "a=1&b=%20" -> {{"a","1"},{"b"," "}}; '+' reads as a space.
    static std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& text);
};

} // namespace game_plugins

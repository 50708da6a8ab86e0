#pragma once

// The Twitter plug-in over the device's system accounts (the social
// sandbox): posting a photo with a message, following and unfollowing,
// the ids the player follows, the player's names and the tweet sheet.
// Requests run on worker threads of their own and the callbacks are called
// there; the script side hands them to the main thread.

#include "platform/socialnetworks/SocialSandbox.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game_plugins
{

using TwitterCallback = void (*)(const char* text);

struct TwitterCallbacks
{
    std::atomic<TwitterCallback> postSucceeded{nullptr};
    std::atomic<TwitterCallback> postFailed{nullptr};
    std::atomic<TwitterCallback> followSucceeded{nullptr};
    std::atomic<TwitterCallback> followFailed{nullptr};
    std::atomic<TwitterCallback> friends{nullptr};
};

class TwitterPlugin
{
public:
    TwitterPlugin();
    ~TwitterPlugin();
    TwitterPlugin(const TwitterPlugin&) = delete;
    TwitterPlugin& operator=(const TwitterPlugin&) = delete;

    TwitterCallbacks& Callbacks() { return m_Callbacks; }

    bool HasAccess() const;
    // The last system account's names; empty without one.
    std::string UserName() const;
    std::string UserFullName() const;

    // The sheet starts with the text (empty when there is none).
    void ShowTweetSheet(const char* text);
    // The text of the last sheet shown; none before the first.
    const std::string* SheetText() const { return m_SheetShown ? &m_SheetText : nullptr; }

    // The image is sent as a JPEG.
    void PostImage(const std::vector<std::uint8_t>& jpeg, const std::string& status);
    // Main thread: the scripts' PNG (or JPEG) bytes are re-encoded as a JPEG of
    // the best quality and posted; bytes that are no image fail the post.
    void PostPhoto(const std::uint8_t* bytes, std::size_t count, const std::string& status);
    void Follow(const std::string& userId) { ChangeFriendship(userId, true); }
    void Unfollow(const std::string& userId) { ChangeFriendship(userId, false); }
    void CheckFriends();
    // The user's latest post, only logged; nothing reaches the scripts.
    void FetchTimeline(const std::string& screenName);

    // Waits for every request started so far.
    void WaitAll();

    static TwitterPlugin& Shared();

private:
    void ChangeFriendship(const std::string& userId, bool follow);
    void Run(std::function<void()> work);

    TwitterCallbacks m_Callbacks;
    std::string m_SheetText;
    bool m_SheetShown = false;
    std::mutex m_Mutex;
    std::vector<std::thread> m_Workers;
};

} // namespace game_plugins

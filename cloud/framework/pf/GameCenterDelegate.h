#pragma once

// Shows the standard leaderboard and achievement screens over the game and
// tells a listener when one opens and closes. The leaderboard reopens on the
// category and time scope the user last looked at. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace pf
{

// True when Game Center may be used; true for the whole process.
bool isGameCenterAvailable();

class GameCenterListener
{
public:
    virtual ~GameCenterListener() = default;
    // Just before a screen is presented.
    virtual void onGameCenterViewShown() = 0;
    // After the screen has been dismissed.
    virtual void onGameCenterViewClosed() = 0;
};

class GameCenterDelegate
{
public:
    // Leaderboard time scopes.
    enum TimeScope : int32_t
    {
        TIME_SCOPE_TODAY = 0,
        TIME_SCOPE_WEEK = 1,
        TIME_SCOPE_ALL_TIME = 2,
    };

    // The listener is not owned and may be null.
    explicit GameCenterDelegate(GameCenterListener* listener);
    GameCenterDelegate(const GameCenterDelegate&) = delete;
    GameCenterDelegate& operator=(const GameCenterDelegate&) = delete;

    void showLeaderboard();
    void showAchievements();

    // The screens' ends: `category` and `timeScope` are what the leaderboard
    // showed when it closed.
    void leaderboardViewControllerDidFinish(const std::string& category, int32_t timeScope);
    void achievementViewControllerDidFinish();

    const std::string& category() const { return m_category; }
    void setCategory(const std::string& category) { m_category = category; }
    int32_t timeScope() const { return m_timeScope; }
    void setTimeScope(int32_t timeScope) { m_timeScope = timeScope; }

private:
    void viewShown();

    GameCenterListener* m_listener; // not owned
    std::string m_category;         // empty: the default board
    int32_t m_timeScope = TIME_SCOPE_ALL_TIME;
    // Screens still open when the delegate goes away end without it.
    std::shared_ptr<GameCenterDelegate*> m_self;
};

} // namespace pf

#include "cloud/framework/pf/GameCenterDelegate.h"

#include "platform/views/ModalScreen.h"

#include <cstdlib>

namespace pf
{

namespace
{

const bool g_GameCenterAvailable = true;

// The delegate a closing screen reports to, when it still exists.
template <typename Finish>
platform::ModalScreenFinished toDelegate(const std::shared_ptr<GameCenterDelegate*>& self, Finish finish)
{
    std::weak_ptr<GameCenterDelegate*> weak = self;
    return [weak, finish](const platform::ModalScreenResult& result)
    {
        if (const auto alive = weak.lock())
            finish(**alive, result);
    };
}

} // namespace

bool isGameCenterAvailable()
{
    return g_GameCenterAvailable;
}

GameCenterDelegate::GameCenterDelegate(GameCenterListener* listener)
    : m_listener(listener), m_self(std::make_shared<GameCenterDelegate*>(this))
{
}

void GameCenterDelegate::viewShown()
{
    if (m_listener)
        m_listener->onGameCenterViewShown();
}

void GameCenterDelegate::showLeaderboard()
{
    viewShown();
    platform::ModalScreenRequest request;
    request.kind = platform::ModalScreenKind::Leaderboard;
    request.details = {{"category", m_category}, {"timeScope", std::to_string(m_timeScope)}};
    // What the screen does not report back it still shows as it was opened.
    const std::string category = m_category;
    const int32_t timeScope = m_timeScope;
    platform::PresentModalScreen(
        request, toDelegate(m_self,
                            [category, timeScope](GameCenterDelegate& self, const platform::ModalScreenResult& result)
                            {
                                std::string shownCategory = category;
                                int32_t shownScope = timeScope;
                                if (const auto it = result.values.find("category"); it != result.values.end())
                                    shownCategory = it->second;
                                if (const auto it = result.values.find("timeScope"); it != result.values.end())
                                {
                                    char* end = nullptr;
                                    const long value = std::strtol(it->second.c_str(), &end, 10);
                                    if (end != it->second.c_str() && *end == '\0' && value >= TIME_SCOPE_TODAY &&
                                        value <= TIME_SCOPE_ALL_TIME)
                                        shownScope = static_cast<int32_t>(value);
                                }
                                self.leaderboardViewControllerDidFinish(shownCategory, shownScope);
                            }));
}

void GameCenterDelegate::showAchievements()
{
    viewShown();
    platform::ModalScreenRequest request;
    request.kind = platform::ModalScreenKind::Achievements;
    platform::PresentModalScreen(request, toDelegate(m_self, [](GameCenterDelegate& self, const auto&)
                                                     { self.achievementViewControllerDidFinish(); }));
}

void GameCenterDelegate::leaderboardViewControllerDidFinish(const std::string& category, int32_t timeScope)
{
    m_category = category;
    m_timeScope = timeScope;
    if (m_listener)
        m_listener->onGameCenterViewClosed();
}

void GameCenterDelegate::achievementViewControllerDidFinish()
{
    if (m_listener)
        m_listener->onGameCenterViewClosed();
}

} // namespace pf

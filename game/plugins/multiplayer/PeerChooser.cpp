#include "game/plugins/multiplayer/PeerChooser.h"

#include "platform/views/Alert.h"

#include <mutex>
#include <thread>

namespace game_plugins
{
namespace
{
std::mutex g_TextsMutex;
PeerChooserTexts g_Texts;

std::string Given(const std::string& text, const std::string& fallback)
{
    return text.empty() ? fallback : text;
}

std::string NearbyMessage(const std::string& format, const std::string& displayName)
{
    const std::string marker = "{0}";
    const std::size_t at = format.find(marker);
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + displayName + format.substr(at + marker.size());
}
} // namespace

void SetPeerChooserTexts(const PeerChooserTexts& texts)
{
    const PeerChooserTexts defaults;
    std::lock_guard<std::mutex> lock(g_TextsMutex);
    g_Texts = {texts.title, Given(texts.nearby, defaults.nearby), Given(texts.cancel, defaults.cancel)};
}

PeerChooserTexts CurrentPeerChooserTexts()
{
    std::lock_guard<std::mutex> lock(g_TextsMutex);
    return g_Texts;
}

bool PeerChooser::Choose(const std::string& displayName, const std::function<bool()>& stillOpen)
{
    // Marked before the picker is looked at: a Close after the picker
    // closed either sees this mark or this side sees the picker closed.
    m_Asking = true;
    bool take = false;
    if (stillOpen())
    {
        const PeerChooserTexts texts = CurrentPeerChooserTexts();
        // Unanswered (nobody to ask) counts as taking the peer.
        take = true;
        platform::ShowAlert({Given(texts.title, m_DefaultTitle), NearbyMessage(texts.nearby, displayName),
                             {displayName, texts.cancel}},
                            [&take](int button) { take = button == 0; });
        take = take && stillOpen();
    }
    m_Asking = false;
    return take;
}

void PeerChooser::Close()
{
    while (m_Asking)
    {
        platform::CloseShownAlerts();
        std::this_thread::yield();
    }
}
} // namespace game_plugins

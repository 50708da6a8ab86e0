/*
 * Asks the player about a found peer with an alert and turns the pressed button, together with the
 * state of the picker and the peer, into a PeerChoice. While the alert is up, a second thread
 * polls both states and takes it down when either ends. m_Asking spans the whole question, and
 * Close keeps closing alerts until it is cleared. The texts are shared by the process behind one
 * mutex and copied out for use.
 */
#include "game/plugins/multiplayer/PeerChooser.h"

#include "platform/views/Alert.h"

#include <chrono>
#include <condition_variable>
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
    // Only the first marker is replaced, and a "{0}" inside the peer's name stays as it is.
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
    // The title alone may stay empty: the chooser then uses its own default title. The values must
    // follow the order of the struct's members.
    g_Texts = {texts.title, Given(texts.nearby, defaults.nearby), Given(texts.cancel, defaults.cancel),
               Given(texts.gone, defaults.gone), Given(texts.ok, defaults.ok)};
}

PeerChooserTexts CurrentPeerChooserTexts()
{
    std::lock_guard<std::mutex> lock(g_TextsMutex);
    return g_Texts;
}

PeerChoice PeerChooser::Choose(const std::string& displayName, const std::function<bool()>& stillOpen,
                               const std::function<bool()>& stillThere)
{
    // Marked before the picker is looked at: a Close after the picker
    // closed either sees this mark or this side sees the picker closed.
    m_Asking = true;
    PeerChoice choice = PeerChoice::Declined;
    // A closed picker outranks a missing peer: with stillOpen false, neither branch runs and the
    // choice stays Declined.
    if (stillOpen() && !stillThere())
        choice = PeerChoice::Gone;
    else if (stillOpen())
    {
        const PeerChooserTexts texts = CurrentPeerChooserTexts();
        const std::string title = Given(texts.title, m_DefaultTitle);
        // Unanswered (nobody to ask) counts as taking the peer.
        constexpr int kUnanswered = -1;
        int pressed = kUnanswered;
        {
            // The question leaves the screen once the picker closes or the
            // peer stops looking, as the peer leaves a device's list.
            const platform::AlertThread asking = platform::CurrentAlertThread();
            // The watch thread uses these by reference, so it must be joined before this block
            // ends.
            std::mutex watchMutex;
            std::condition_variable answered;
            bool done = false;
            std::thread watch(
                [&]
                {
                    std::unique_lock<std::mutex> lock(watchMutex);
                    // Wakes every 100 ms until done is set. The close is repeated each round, so
                    // one that came before the alert was on screen is made up for by the next.
                    while (!answered.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; }))
                        if (!stillOpen() || !stillThere())
                            platform::CloseAlertShownBy(asking);
                });
            // Button 0 is the peer, button 1 is cancel.
            platform::ShowAlert({title, NearbyMessage(texts.nearby, displayName), {displayName, texts.cancel}},
                                [&pressed](int button) { pressed = button; });
            {
                // Set under the lock, so that the notice cannot fall between the watch's look at
                // done and its going to sleep.
                std::lock_guard<std::mutex> lock(watchMutex);
                done = true;
            }
            answered.notify_all();
            watch.join();
        }
        // Both states are looked at again, as they may have changed during the question; they
        // outrank the button pressed.
        if (!stillOpen())
            choice = PeerChoice::Declined;
        else if (!stillThere())
        {
            choice = PeerChoice::Gone;
            // A player who pressed cancel is not told, having not wanted the peer.
            if (pressed == 0)
                ShowGone(texts, displayName);
        }
        else
            choice = pressed == 0 || pressed == kUnanswered ? PeerChoice::Taken : PeerChoice::Declined;
    }
    // Cleared only after ShowGone has returned too, so a Close during that second alert still
    // takes it down.
    m_Asking = false;
    return choice;
}

void PeerChooser::ShowGone(const PeerChooserTexts& texts, const std::string& displayName) const
{
    platform::ShowAlert({Given(texts.title, m_DefaultTitle), NearbyMessage(texts.gone, displayName), {texts.ok}}, nullptr);
}

void PeerChooser::TellGone(const std::string& displayName, const std::function<bool()>& stillOpen)
{
    m_Asking = true;
    if (stillOpen())
        ShowGone(CurrentPeerChooserTexts(), displayName);
    m_Asking = false;
}

void PeerChooser::Close()
{
    // The picker must already count as closed, or Choose could go on asking. One pass is not
    // enough, as the alert may appear just after it. Calling this from within Choose would never
    // end.
    while (m_Asking)
    {
        platform::CloseShownAlerts();
        std::this_thread::yield();
    }
}
} // namespace game_plugins

#pragma once
// The system's peer picker and peer browser on this platform: an alert
// offering the found peer, answered by the views layer (a scripted
// responder, or a message box on a desktop). Headless, with neither, the
// first peer found is taken. Its words are the game's, in the game's
// language, handed over by the scripts before the picker opens.

#include <atomic>
#include <functional>
#include <string>

namespace game_plugins
{
struct PeerChooserTexts
{
    std::string title;                   // empty: the caller's own title
    std::string nearby = "{0} is nearby."; // {0}: the peer's name
    std::string cancel = "Cancel";
    // Told when the player took a peer that has stopped looking meanwhile.
    std::string gone = "{0} is no longer nearby."; // {0}: the peer's name
    std::string ok = "OK";
};

// Process-wide; an empty text keeps its default.
void SetPeerChooserTexts(const PeerChooserTexts& texts);
PeerChooserTexts CurrentPeerChooserTexts();

enum class PeerChoice
{
    Taken,
    // The player declined, or the picker is no longer open.
    Declined,
    // The peer stopped looking before the player took it: it left the
    // picker (the player told, had they taken it), which stays open.
    Gone,
};

// One picker's chooser. Choose runs on the network thread and waits for the
// player; Close, on any thread once the picker is closed, ends a chooser
// being shown so that the network thread can stop.
class PeerChooser
{
public:
    explicit PeerChooser(std::string defaultTitle) : m_DefaultTitle(std::move(defaultTitle)) {}

    // Asks the player about the peer while the picker is open (`stillOpen`)
    // and the peer still looks (`stillThere`): the question goes away as
    // soon as either stops.
    PeerChoice Choose(const std::string& displayName, const std::function<bool()>& stillOpen,
                      const std::function<bool()>& stillThere);
    // Tells the player, while the picker is open, that the peer they took
    // has stopped looking; runs on the network thread as Choose does.
    void TellGone(const std::string& displayName, const std::function<bool()>& stillOpen);
    void Close();

private:
    void ShowGone(const PeerChooserTexts& texts, const std::string& displayName) const;

    std::string m_DefaultTitle;
    std::atomic<bool> m_Asking{false};
};
} // namespace game_plugins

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
};

// Process-wide; an empty text keeps its default.
void SetPeerChooserTexts(const PeerChooserTexts& texts);
PeerChooserTexts CurrentPeerChooserTexts();

// One picker's chooser. Choose runs on the network thread and waits for the
// player; Close, on any thread once the picker is closed, ends a chooser
// being shown so that the network thread can stop.
class PeerChooser
{
public:
    explicit PeerChooser(std::string defaultTitle) : m_DefaultTitle(std::move(defaultTitle)) {}

    // True to connect to the peer; false when the player declined or the
    // picker is no longer open (`stillOpen`), before or while asking.
    bool Choose(const std::string& displayName, const std::function<bool()>& stillOpen);
    void Close();

private:
    std::string m_DefaultTitle;
    std::atomic<bool> m_Asking{false};
};
} // namespace game_plugins

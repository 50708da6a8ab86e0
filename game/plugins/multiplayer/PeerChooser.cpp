#include "game/plugins/multiplayer/PeerChooser.h"

#include "platform/views/Alert.h"

namespace game_plugins
{
bool ChooseFoundPeer(const std::string& title, const std::string& displayName)
{
    // Unanswered (nobody to ask) counts as taking the peer.
    bool take = true;
    platform::ShowAlert({title, displayName + " is nearby.", {displayName, "Cancel"}},
                        [&take](int button) { take = button == 0; });
    return take;
}
} // namespace game_plugins

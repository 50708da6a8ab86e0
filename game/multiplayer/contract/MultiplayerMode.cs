// Which local-multiplayer transport is active; the values travel nowhere but
// are compared by every transport and by the game's race setup.
public enum MultiplayerMode
{
    None = 0,
    Lan = 1,
    LanAlternate = 2,
    Bluetooth = 3,
    PeerToPeerWifi = 4,
}

// The first byte of every local-multiplayer message. Codes below 14 are game
// messages, which a transport may hold back; 14 and 15 are the clock messages.
// PeerList and Joined travel over the LAN transport only.
public static class NetMessageType
{
    public const byte State = 1;
    public const byte ObserverCall = 3;
    public const byte Spawn = 4;
    public const byte PlayerNumber = 5;
    public const byte Destroy = 6;
    public const byte PeerList = 7;
    public const byte Event = 8;
    public const byte Joined = 9;
    public const byte Ping = 14;
    public const byte Pong = 15;

    // The first code that is not a game message.
    public const byte FirstClockMessage = Ping;

    // State: id, sender time, position (3), rotation (4), velocity (3).
    public const int StateSize = 1 + 4 + 4 + 40;

    public static string Name(byte code)
    {
        switch (code)
        {
        case State: return "State";
        case ObserverCall: return "ObserverCall";
        case Spawn: return "Spawn";
        case PlayerNumber: return "PlayerNumber";
        case Destroy: return "Destroy";
        case PeerList: return "PeerList";
        case Event: return "Event";
        case Joined: return "Joined";
        case Ping: return "Ping";
        case Pong: return "Pong";
        default: return "type " + code;
        }
    }
}

using System;
using System.Collections.Generic;

// Where observers find the transports: each transport installs, for its mode,
// its accessor (which may create the transport or answer none) and its
// removal of an observer from its id table (which must not create it). The
// LAN transport serves both LAN modes.
public static class NetTransports
{
    class Slot
    {
        public Func<INetTransport> accessor;
        public Action<NetObserver> unregister;
    }

    static readonly Dictionary<MultiplayerMode, Slot> slots = new Dictionary<MultiplayerMode, Slot>();

    public static void Install(MultiplayerMode mode, Func<INetTransport> accessor, Action<NetObserver> unregister)
    {
        slots[Served(mode)] = new Slot { accessor = accessor, unregister = unregister };
    }

    public static void Uninstall(MultiplayerMode mode)
    {
        slots.Remove(Served(mode));
    }

    public static bool IsInstalled(MultiplayerMode mode)
    {
        return slots.ContainsKey(Served(mode));
    }

    // The transport of the mode; none when the mode has no transport or its
    // accessor answers none.
    public static INetTransport For(MultiplayerMode mode)
    {
        Slot slot;
        if (!slots.TryGetValue(Served(mode), out slot) || slot.accessor == null)
            return null;
        return slot.accessor();
    }

    public static void UnregisterEverywhere(NetObserver observer)
    {
        foreach (Slot slot in new List<Slot>(slots.Values))
            if (slot.unregister != null)
                slot.unregister(observer);
    }

    static MultiplayerMode Served(MultiplayerMode mode)
    {
        return mode == MultiplayerMode.LanAlternate ? MultiplayerMode.Lan : mode;
    }
}

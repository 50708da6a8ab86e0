using System.Collections.Generic;

// The game's process-wide publish/subscribe bus, keyed by event name. Chains
// are immutable arrays replaced on every change, so a broadcast runs the chain
// it read at its start whatever its listeners add or remove meanwhile.
// Main thread only; nothing is caught, a failing listener ends the broadcast.
public static class EventBus
{
    static readonly Dictionary<string, EventListener[]> listeners = new Dictionary<string, EventListener[]>();
    static readonly Dictionary<object, List<EventRegistration>> owners =
        new Dictionary<object, List<EventRegistration>>(ReferenceComparer.Instance);

    public static void AddListener(string name, object owner, EventListener listener)
    {
        EventListener[] chain;
        if (listeners.TryGetValue(name, out chain))
        {
            var longer = new EventListener[chain.Length + 1];
            chain.CopyTo(longer, 0);
            longer[chain.Length] = listener;
            listeners[name] = longer;
        }
        else
        {
            listeners[name] = new EventListener[] { listener };
        }
        List<EventRegistration> registrations;
        if (!owners.TryGetValue(owner, out registrations))
        {
            registrations = new List<EventRegistration>();
            owners[owner] = registrations;
        }
        registrations.Add(new EventRegistration(name, listener));
    }

    // A caller that would box or gather its arguments every frame asks first.
    public static bool HasListeners(string name)
    {
        EventListener[] chain;
        return listeners.TryGetValue(name, out chain) && chain.Length > 0;
    }

    public static void Broadcast(string name, params object[] arguments)
    {
        EventListener[] chain;
        if (!listeners.TryGetValue(name, out chain) || chain.Length == 0)
            return;
        var payload = new EventPayload(arguments ?? new object[0]);
        for (int i = 0; i < chain.Length; ++i)
            chain[i](payload);
    }

    public static void RemoveListenersOf(object owner)
    {
        List<EventRegistration> registrations;
        if (!owners.TryGetValue(owner, out registrations))
            return;
        foreach (EventRegistration registration in registrations)
            RemoveLastEqual(registration);
        registrations.Clear();
        owners.Remove(owner);
    }

    public static void Clear()
    {
        listeners.Clear();
        owners.Clear();
    }

    static void RemoveLastEqual(EventRegistration registration)
    {
        EventListener[] chain;
        if (!listeners.TryGetValue(registration.name, out chain))
            return;
        int at = System.Array.LastIndexOf(chain, registration.listener);
        if (at < 0)
            return;
        if (chain.Length == 1)
        {
            listeners.Remove(registration.name);
            return;
        }
        var shorter = new EventListener[chain.Length - 1];
        System.Array.Copy(chain, 0, shorter, 0, at);
        System.Array.Copy(chain, at + 1, shorter, at, chain.Length - at - 1);
        listeners[registration.name] = shorter;
    }

    // Owners are told apart by identity, whatever their own equality says
    // (engine objects compare equal to null once destroyed).
    sealed class ReferenceComparer : IEqualityComparer<object>
    {
        public static readonly ReferenceComparer Instance = new ReferenceComparer();

        public new bool Equals(object a, object b)
        {
            return ReferenceEquals(a, b);
        }

        public int GetHashCode(object o)
        {
            return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o);
        }
    }
}

using OrvexEngine;

// A racer's request to show or hide one of its effects, carried by
// EffectRequested.
public sealed class EffectRequest
{
    public const string RequestedEvent = "EffectRequested";
    // The start of a jump out of a duck, and the end of an air phase.
    public const int AirPhaseKind = 17;
    public const int LaunchKind = 13;

    public readonly int kind;
    public readonly bool on;
    public readonly GameObject target;
    public readonly bool flag;

    public EffectRequest(int kind, bool on, GameObject target, bool flag)
    {
        this.kind = kind;
        this.on = on;
        this.target = target;
        this.flag = flag;
    }

    public static void Broadcast(int kind, bool on, GameObject target)
    {
        EventBus.Broadcast(RequestedEvent, new EffectRequest(kind, on, target, false));
    }
}

using System.Collections;
using OrvexEngine;

// The value an ability grants when asked, as a coin pickup and a hit effect.
public partial class ClassAbility
{
    public const int GrantEffectKind = 11;

    // What the ability grants; none of the kinds grants anything yet.
    public virtual int GrantedValue
    {
        get { return 0; }
    }

    public IEnumerator CreateGrantValue()
    {
        return GrantValue();
    }

    IEnumerator GrantValue()
    {
        int n = GrantedValue;
        byte low = unchecked((byte)n);
        EventBus.Broadcast(PickupItem.PickupEventAEvent, CachedGameObject, new CountdownValue(low, low));
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(GrantEffectKind, true, CachedGameObject, low != 0));
        yield return null;
    }
}

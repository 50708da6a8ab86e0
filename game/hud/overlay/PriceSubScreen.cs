using OrvexEngine;

// The price of the race's next continue in one of four looks: free, paid
// with a stored continue, in the first currency or in the second.
public class PriceSubScreen : MultiStateView
{
    public const int FreeState = 0;
    public const int StoredState = 1;
    public const int FirstCurrencyState = 2;
    public const int SecondCurrencyState = 3;

    public static readonly System.Type Handle;

    static PriceSubScreen()
    {
        Handle = typeof(PriceSubScreen);
    }

    public GameObject freeLook;
    public GameObject storedLook;
    public GameObject firstCurrencyLook;
    public GameObject secondCurrencyLook;
    // The session read at start; unset, the race's.
    public System.Func<RaceSession> session;

    public override GameObject[] GetStateObjects()
    {
        return new[] { freeLook, storedLook, firstCurrencyLook, secondCurrencyLook };
    }

    // Nothing shows until the session is read.
    public override int GetInitialState()
    {
        return -1;
    }

    public override void Start()
    {
        base.Start();
        RaceSession read = session != null ? session() : (SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance : null);
        if (read == null)
        {
            Debug.LogError("PriceSubScreen: no race session to price");
            return;
        }
        int state = StateFor(read.continueCost, read.pendingRefund);
        SetState(state);
        Debug.Log("PriceSubScreen: look " + state);
    }

    // A cost not yet worked out is free: nothing is taken for it.
    public static int StateFor(Cost cost, bool storedContinue)
    {
        if (storedContinue)
            return StoredState;
        if (cost == null || cost.IsFree)
            return FreeState;
        return cost.firstAmount > 0 ? FirstCurrencyState : SecondCurrencyState;
    }
}

using System;

public static class CardServices
{
    public static ICardServices Current = new GameCardServices();

    public static void RequestServerTime(Action<DateTime> received, Action failed)
    {
        if (Current != null)
            Current.RequestServerTime(received, failed);
        else if (BackendAdapter.Instance != null)
            BackendAdapter.Instance.RequestServerTime(received, failed);
        else
            failed();
    }
}

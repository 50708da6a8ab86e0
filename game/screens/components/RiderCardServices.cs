using OrvexEngine;

public static class RiderCardServices
{
    public static IRiderCardServices Current = new GameRiderCardServices();
}

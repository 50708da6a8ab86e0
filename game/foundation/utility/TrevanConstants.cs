using System;

// The game's shared enumerations and the one constant derived from them.
public static class TrevanConstants
{
    public enum BackgroundMusic
    {
        None,
        Menu,
        Race,
        Podium,
        Shop,
    }

    public enum Sound
    {
        None,
        ButtonTap,
        Coin,
        PowerUp,
        Crash,
        Boost,
        Countdown,
        Finish,
        Purchase,
        RewardClaimed,
    }

    public enum Availability
    {
        Locked,
        Available,
        Owned,
        Hidden,
    }

    public enum ShopCategory
    {
        Riders,
        Upgrades,
        Currency,
        Boxes,
    }

    public enum PurchaseState
    {
        None,
        Pending,
        Completed,
        Failed,
        Cancelled,
    }

    public static readonly int soundCount = Enum.GetValues(typeof(Sound)).Length;
}

using System.Collections.Generic;

// One banner channel: the items waiting for its display (the first is the
// one on display) and where the channel is in showing it.
public sealed class ItemBannerChannel
{
    public const int Idle = 0;
    public const int Showing = 1;
    public const int Closing = 2;
    public const int OnDisplay = 3;

    public ItemBannerDisplay display;
    public readonly List<object> queue = new List<object>();
    // Seconds the current item has been on display.
    public float timer;
    public int state = Idle;
    public bool busy;
}

using System.Collections;

// GameTimedEventServices is the game's; tests put a stand-in here.
public static class TimedEventServices
{
    static ITimedEventServices current;

    public static ITimedEventServices Current
    {
        get
        {
            if (current == null)
                current = new GameTimedEventServices();
            return current;
        }
        set { current = value; }
    }
}

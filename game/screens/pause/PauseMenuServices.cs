using OrvexEngine;

public static class PauseMenuServices
{
    static IPauseMenuServices current;

    public static IPauseMenuServices Current
    {
        get
        {
            if (current == null)
                current = new GamePauseMenuServices();
            return current;
        }
        set { current = value; }
    }
}

using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

public static class MainMenuServices
{
    static IMainMenuServices current;

    public static IMainMenuServices Current
    {
        get
        {
            if (current == null)
                current = new GameMainMenuServices();
            return current;
        }
        set { current = value; }
    }
}

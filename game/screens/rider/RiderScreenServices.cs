using System;
using System.Collections;
using OrvexEngine;

public static class RiderScreenServices
{
    static IRiderScreenServices current;

    public static IRiderScreenServices Current
    {
        get
        {
            if (current == null)
                current = new GameRiderScreenServices();
            return current;
        }
        set { current = value; }
    }
}

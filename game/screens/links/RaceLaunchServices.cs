public static class RaceLaunchServices
{
    public static IRaceLaunchServices Current;
    // The level the launch asked for (the map's race names its own); empty
    // for the set-up's default race.
    public static string LevelName = string.Empty;
    // The race launched last was entered from a node of the map, whose
    // return panel belongs after it; every launch sets it anew.
    public static bool StartedFromMap;
    // The pause menu's retry leaves the race through the menu; the menu's
    // launch panel races the same race again as it starts.
    public static bool RetryPending;
}

using System.Collections;

public static class RaceOverlayServices
{
    public static IRaceOverlayServices Current = new RaceOverlayRaceServices();
}

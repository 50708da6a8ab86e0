using System.Collections;

public static class RaceResultsServices
{
    public static IRaceResultsServices Current = new RaceResultsRaceServices();
}

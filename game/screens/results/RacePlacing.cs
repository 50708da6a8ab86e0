using System;
using System.Collections.Generic;
using OrvexEngine;

// The player's finishing position: one more than the other racers further
// along the track. Without a player there is no position (0).
public static class RacePlacing
{
    public static int PositionOf(GameObject player, IList<GameObject> racers)
    {
        IRaceFlow flow = RaceServices.Flow;
        return PositionOf(player, racers, racer => flow != null ? flow.GetRaceProgress(racer) : 0f);
    }

    public static int PositionOf(GameObject player, IList<GameObject> racers, Func<GameObject, float> progress)
    {
        if (player == null)
            return 0;
        float own = progress(player);
        int ahead = 0;
        if (racers != null)
            foreach (GameObject racer in racers)
                if (racer != null && racer != player && progress(racer) > own)
                    ++ahead;
        return ahead + 1;
    }

    // The racers of the race, the player counted once whether listed or not;
    // without a player, none.
    public static int FieldSize(GameObject player, IList<GameObject> racers)
    {
        if (player == null)
            return 0;
        int others = 0;
        if (racers != null)
            foreach (GameObject racer in racers)
                if (racer != null && racer != player)
                    ++others;
        return others + 1;
    }
}

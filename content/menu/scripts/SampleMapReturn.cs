using OrvexEngine;

namespace Sample
{
    // The menu after a race the map started (the race mode of the map's
    // races, a race that began since the last mark): the game's map reads
    // the race-return flag when it next opens and shows its return panel.
    // Nothing in the game sets the flag, so the sample does, once per race.
    public sealed class SampleMapReturn : MonoBehaviour
    {
        public int mapRaceMode = 8;
        static float markedRaceStart;

        public void Start()
        {
            float started = RaceState.raceStartTime;
            if (RaceSession.raceMode != mapRaceMode || started <= 0f || started == markedRaceStart)
                return;
            markedRaceStart = started;
            RaceState.uiFlag = true;
            Debug.Log(SampleBoot.Prefix + " back from the map's race of mode " + mapRaceMode);
        }
    }
}

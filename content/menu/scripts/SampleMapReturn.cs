using OrvexEngine;

namespace Sample
{
    // The menu after a race the map's node started (a race that began since
    // the last mark): the game's map reads the race-return flag when it next
    // opens and shows its return panel. Nothing in the game sets the flag,
    // so the sample does, once per race.
    public sealed class SampleMapReturn : MonoBehaviour
    {
        static float markedRaceStart;

        public void Start()
        {
            float started = RaceState.raceStartTime;
            if (!RaceLaunchServices.StartedFromMap || started <= 0f || started == markedRaceStart)
                return;
            markedRaceStart = started;
            RaceState.uiFlag = true;
            Debug.Log(SampleBoot.Prefix + " back from the map's race");
        }
    }
}

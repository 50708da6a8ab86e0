using OrvexEngine;

namespace Sample
{
    // Beside the daily tile set popup: moves the clock of each daily tile set
    // view under it once a second. The game leaves the clock's tick to the
    // scene that shows the view; the data cannot call a method on a timer.
    public sealed class SampleSlotClock : MonoBehaviour
    {
        public float seconds = 1f;
        float nextTick;

        public void Update()
        {
            if (Time.time < nextTick)
                return;
            nextTick = Time.time + seconds;
            foreach (DailyTilesetSlotView view in GetComponentsInChildren<DailyTilesetSlotView>())
                view.UpdateClock();
        }
    }
}

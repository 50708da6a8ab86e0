using OrvexEngine;

namespace Sample
{
    // Logs the game's pause menu showing and its resume countdown's ticks,
    // for the tests; the menu itself is the prefab's data.
    public sealed class SamplePauseLog : MonoBehaviour
    {
        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " pause menu shown frame " + Time.frameCount);
            EventBus.AddListener(PauseMenuScreen.CountdownTickEvent, this, payload =>
                Debug.Log(SampleRaceScreens.Prefix + " resume countdown " + payload.Get<int>(0) + " frame " + Time.frameCount));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}

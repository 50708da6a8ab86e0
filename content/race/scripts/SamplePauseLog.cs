using OrvexEngine;

namespace Sample
{
    // Logs the game's pause menu showing, its resume countdown's ticks and
    // the sound options it changes, for the tests; the menu itself is the
    // prefab's data.
    public sealed class SamplePauseLog : MonoBehaviour
    {
        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " pause menu shown frame " + Time.frameCount);
            EventBus.AddListener(PauseMenuScreen.CountdownTickEvent, this, payload =>
                Debug.Log(SampleRaceScreens.Prefix + " resume countdown " + payload.Get<int>(0) + " frame " + Time.frameCount));
            EventBus.AddListener(OptionsRecord.OptionsChangedEvent, this, payload =>
                Debug.Log(SampleRaceScreens.Prefix + " pause options music " + SaveManager.Options.OptionA + " sound " +
                          SaveManager.Options.OptionB + " frame " + Time.frameCount));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}

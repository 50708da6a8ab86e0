using OrvexEngine;

namespace Sample
{
    // Beside the game's race screen: logs its results screen as it shows
    // ("sample-race results screen shown ..."), for the tests.
    public sealed class SampleRaceScreens : MonoBehaviour
    {
        public const string Prefix = "sample-race";

        public void Awake()
        {
            EventBus.AddListener(RaceScreen.ResultsScreenShownEvent, this, payload =>
                Debug.Log(Prefix + " results screen shown frame " + Time.frameCount +
                          (payload.Get<bool>(0) ? " with" : " without") + " the way back to " + RaceSession.MenuSceneName));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}

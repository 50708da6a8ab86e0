using OrvexEngine;

namespace Sample
{
    // Beside the game's race screen: logs its results screen as it shows
    // ("sample-race results screen shown ...") and once its rows have
    // counted out, the reward last ("sample-race results counted out ...",
    // with the race's score they showed and the saved best), for the tests.
    public sealed class SampleRaceScreens : MonoBehaviour
    {
        public const string Prefix = "sample-race";

        public void Awake()
        {
            EventBus.AddListener(RaceScreen.ResultsScreenShownEvent, this, payload =>
                Debug.Log(Prefix + " results screen shown frame " + Time.frameCount +
                          (payload.Get<bool>(0) ? " with" : " without") + " the way back to " + RaceSession.MenuSceneName));
            EventBus.AddListener(RaceResultsScreen.ScreenShownEvent, this, payload =>
            {
                if (payload.Count > 1 && payload.Get<string>(1) == RaceResultsScreen.ScreenName)
                    Debug.Log(Prefix + " results counted out frame " + Time.frameCount + " score " + RaceScore() +
                              " best " + SavedHighScore.Get());
            });
        }

        static int RaceScore()
        {
            return SingletonBehaviour<ScoreKeeper>.Exists ? SingletonBehaviour<ScoreKeeper>.Instance.Score : 0;
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}

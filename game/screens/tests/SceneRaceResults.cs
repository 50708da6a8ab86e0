using System.Collections;
using OrvexEngine;

namespace Game.Tests
{
    // The results scene the headless player runs (resultsscene/): the
    // stand-in for the race that ended, logging what the results screen
    // asks of it with the prefix "results-scene". At start a race session
    // ends its race, which asks for the results screen; the scripted taps
    // press its buttons.
    public sealed class SceneRaceResults : MonoBehaviour, IRaceResultsServices
    {
        public RaceResultsScreen screen;

        public bool OnlineMode { get { return false; } }
        public int RaceScore { get { return 800; } }
        public int StoredBest { get { return 1000; } }
        public int RaceCount { get { return 1; } }
        public int Position { get { return 2; } }
        public int FieldSize { get { return 4; } }
        public int Coins { get { return 30; } }
        public int CoinReward { get; set; }
        public float FirstBonus { get { return 0.1f; } }
        public float SecondBonus { get { return 0.2f; } }
        public int ObjectiveCount { get { return 0; } }
        public int ContentKind { get { return -1; } }
        public string ModeName { get { return null; } }
        public int RaceKind { get { return 0; } }
        public string ScoreIdentifier { get { return null; } }
        public bool HasActiveOffer(string offerId) { return false; }
        public void SubmitScore() { }
        public void ContinueToNextScene() { Log("next scene"); }
        public IEnumerator RevealContentReward() { Log("reward"); yield break; }
        public IEnumerator RevealExtras() { yield break; }
        public IEnumerator ShowRecord(int score) { yield break; }

        public IEnumerator PrepareSelection()
        {
            Log("selection");
            yield break;
        }

        public void Reload()
        {
            Log("reload frame " + Time.frameCount);
        }

        static void Log(string text)
        {
            Debug.Log("results-scene " + text);
        }

        public void Start()
        {
            CoinReward = 30;
            RaceResultsServices.Current = this;
            EventBus.AddListener(RaceResultsScreen.ScreenShownEvent, this, p => Log("shown frame " + Time.frameCount));
            EventBus.AddListener(RaceResultsScreen.ResultsShownEvent, this, p => Log("rows"));
            // The race ends away from the menu and asks for its results
            // screen, as the screen manager would answer it.
            RaceSession.ShowScreen = ShowResults;
            if (RaceSession.Settings == null)
                RaceSession.Settings = new RaceSettings();
            gameObject.AddComponent<RaceSession>().EndRace("race");
        }

        void ShowResults(int number, object argument)
        {
            Log("screen " + number + " asked");
            if (number != RaceSession.ResultsScreen)
                return;
            screen.Show();
            Log("buttons retry " + screen.retryButton.gameObject.activeSelf + " third " + screen.thirdButton.gameObject.activeSelf);
        }

        public void OnDestroy()
        {
            RaceSession.ShowScreen = null;
            EventBus.RemoveListenersOf(this);
            RaceResultsServices.Current = new RaceResultsRaceServices();
        }
    }
}

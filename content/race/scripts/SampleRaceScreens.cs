using OrvexEngine;

namespace Sample
{
    // Fills the race session's screen slot: when the session asks for its
    // results screen, the game's results screen (its prefab in the level's
    // shared assets) shows over the race,
    // in front of the level's HUD camera (far below the road, out of the
    // race camera's reach), its buttons pressed through the toolkit's touch
    // router on that camera. Its way back loads the menu; a build without
    // the menu level (the race on its own) offers only the race again.
    public sealed class SampleRaceScreens : MonoBehaviour
    {
        public RaceResultsScreen results;
        public string menuLevel = RaceSession.MenuSceneName;
        public Camera view;
        public float viewDistance = 500f;

        Transform layout;
        // Made at the level's start, so the race's last frame only shows it.
        RaceResultsScreen prepared;

        public const string Prefix = "sample-race";

        public void Start()
        {
            layout = new GameObject("screens").transform;
            layout.position = view.transform.position + new Vector3(0f, 0f, viewDistance);
            ToolkitTouchRouter touches = view.gameObject.AddComponent<ToolkitTouchRouter>();
            touches.rayOf = point => view.ScreenPointToRay(new Vector3(point.x, point.y, 0f));
            RaceSession.ShowScreen = ShowScreen;
            Prepare();
        }

        void ShowScreen(int screen, object argument)
        {
            if (screen != RaceSession.ResultsScreen)
            {
                Debug.LogError(Prefix + " no screen " + screen + " in the sample");
                return;
            }
            bool hasMenu = Application.CanStreamedLevelBeLoaded(menuLevel);
            RaceResultsScreen shown = prepared != null ? prepared : ShowResults(hasMenu);
            prepared = null;
            shown.Show();
            Debug.Log(Prefix + " results screen shown frame " + Time.frameCount + (hasMenu ? " with" : " without") +
                      " the way back to " + menuLevel);
        }

        // Without the menu the screen's third button, its way back, goes.
        RaceResultsScreen ShowResults(bool hasMenu)
        {
            var shown = (RaceResultsScreen)Instantiate(results);
            Transform placed = shown.transform;
            Vector3 at = placed.localPosition;
            placed.parent = layout;
            placed.localPosition = at;
            if (!hasMenu && shown.thirdButton != null)
            {
                Destroy(shown.thirdButton.gameObject);
                shown.thirdButton = null;
            }
            return shown;
        }

        // The screen is cloned hidden at the start, so the race's last frame
        // only shows it.
        void Prepare()
        {
            prepared = ShowResults(Application.CanStreamedLevelBeLoaded(menuLevel));
            prepared.gameObject.SetActive(false);
        }

        public void OnDestroy()
        {
            if (RaceSession.ShowScreen == (System.Action<int, object>)ShowScreen)
                RaceSession.ShowScreen = null;
        }
    }
}

using OrvexEngine;

namespace Sample
{
    // Fills the race session's screen slot: when the session asks for its
    // results screen, the game's results screen (its prefab) shows over the
    // race, in front of the level's HUD camera (far below the road, out of the
    // race camera's reach), its buttons pressed through the toolkit's touch
    // router on that camera. Its way back loads the menu; a build without
    // the menu level (the race on its own) offers only the race again.
    public sealed class SampleRaceScreens : MonoBehaviour
    {
        public GameObject resultsPrefab;
        public string menuLevel = RaceSession.MenuSceneName;
        public Camera view;
        public float viewDistance = 500f;

        Transform layout;

        public const string Prefix = "sample-race";

        public void Start()
        {
            layout = new GameObject("screens").transform;
            layout.position = view.transform.position + new Vector3(0f, 0f, viewDistance);
            ToolkitTouchRouter touches = view.gameObject.AddComponent<ToolkitTouchRouter>();
            touches.rayOf = point => view.ScreenPointToRay(new Vector3(point.x, point.y, 0f));
            RaceSession.ShowScreen = ShowScreen;
        }

        void ShowScreen(int screen, object argument)
        {
            if (screen != RaceSession.ResultsScreen)
            {
                Debug.LogError(Prefix + " no screen " + screen + " in the sample");
                return;
            }
            bool hasMenu = Application.CanStreamedLevelBeLoaded(menuLevel);
            RaceResultsScreen results = PlaceResults(hasMenu);
            if (results == null)
                return;
            results.Show();
            Debug.Log(Prefix + " results screen shown frame " + Time.frameCount + (hasMenu ? " with" : " without") +
                      " the way back to " + menuLevel);
        }

        // In front of the HUD camera; without the menu level its way back is hidden.
        RaceResultsScreen PlaceResults(bool hasMenu)
        {
            var made = resultsPrefab != null ? Instantiate(resultsPrefab) as GameObject : null;
            RaceResultsScreen results = made != null ? made.GetComponent<RaceResultsScreen>() : null;
            if (results == null)
            {
                Debug.LogError(Prefix + " the results prefab is missing or holds no results screen");
                return null;
            }
            made.transform.parent = layout;
            made.transform.localPosition = new Vector3(0f, 0f, -10f);
            if (!hasMenu && results.thirdButton != null)
            {
                results.thirdButton.gameObject.SetActive(false);
                results.thirdButton = null;
            }
            return results;
        }

        public void OnDestroy()
        {
            if (RaceSession.ShowScreen == (System.Action<int, object>)ShowScreen)
                RaceSession.ShowScreen = null;
        }
    }
}

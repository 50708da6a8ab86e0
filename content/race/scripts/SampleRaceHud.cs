using OrvexEngine;

namespace Sample
{
    // The race's HUD and its results screen, drawn by a camera of their own
    // over the race (far below the road, out of the race camera's reach):
    // the coins the player holds in the race and the power-up it last
    // collected, and, when the race session asks for its results screen,
    // the game's results screen with its rows and buttons. Its way back
    // loads the menu; a build without the menu level (the race on its own)
    // offers only the race again.
    public sealed class SampleRaceHud : MonoBehaviour
    {
        public Mesh box;
        public Material colour;
        public Font font;
        public string menuLevel = RaceSession.MenuSceneName;
        // The HUD's camera, far below the road; the HUD is laid out in front of it.
        public Camera view;
        public float viewDistance = 500f;

        SampleRaceWidgets widgets;
        Transform layout;
        TextMesh coins;
        TextMesh powerup;

        public const string Prefix = "sample-race";
        const string PickupPrefix = "pickup_";

        public void Start()
        {
            widgets = new SampleRaceWidgets(box, colour, font);
            layout = new GameObject("hud").transform;
            layout.position = view.transform.position + new Vector3(0f, 0f, viewDistance);
            TakeTouches();
            widgets.Box("coins backing", layout, -110f, 105f, 90f, 22f, SampleRaceWidgets.Backing, 1f);
            coins = widgets.Label("coins", layout, string.Empty, -150f, 105f, 14, SampleRaceWidgets.Gold);
            widgets.Box("power-up slot", layout, 105f, 105f, 100f, 22f, SampleRaceWidgets.Backing, 1f);
            powerup = widgets.Label("power-up", layout, "-", 60f, 105f, 14, Color.white);
            ShowCoins();
            EventBus.AddListener(RaceEvents.AmountCredited, this, payload => ShowCoins());
            EventBus.AddListener(PowerupBox.BoxCollectedEvent, this, payload =>
                powerup.text = PowerUpName(payload.Get<string>(1)));
            RaceSession.ShowScreen = ShowScreen;
        }

        // The touches on the HUD's buttons, found through its camera.
        void TakeTouches()
        {
            ToolkitTouchRouter touches = view.gameObject.AddComponent<ToolkitTouchRouter>();
            touches.rayOf = point => view.ScreenPointToRay(new Vector3(point.x, point.y, 0f));
        }

        // "pickup_boost" shows as "Boost".
        static string PowerUpName(string item)
        {
            string name = item.StartsWith(PickupPrefix, System.StringComparison.Ordinal) ? item.Substring(PickupPrefix.Length) : item;
            return name.Length > 0 ? char.ToUpperInvariant(name[0]) + name.Substring(1) : name;
        }

        void ShowCoins()
        {
            coins.text = "Coins " + RaceState.coinsCollected;
        }

        void ShowScreen(int screen, object argument)
        {
            if (screen != RaceSession.ResultsScreen)
            {
                Debug.LogError(Prefix + " no screen " + screen + " in the sample");
                return;
            }
            bool hasMenu = Application.CanStreamedLevelBeLoaded(menuLevel);
            RaceResultsScreen results = SampleRaceResults.Build(widgets, layout, hasMenu);
            results.Show();
            Debug.Log(Prefix + " results screen shown frame " + Time.frameCount + (hasMenu ? " with" : " without") +
                      " the way back to " + menuLevel);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
            if (RaceSession.ShowScreen == (System.Action<int, object>)ShowScreen)
                RaceSession.ShowScreen = null;
        }
    }
}

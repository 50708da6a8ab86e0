using OrvexEngine;

namespace Game.Tests
{
    // Runs the main screens scene in the headless player. Everything is laid
    // out in world units equal to pixels around the screen's centre, so the
    // scripted touches land on the buttons and the carousel: the main menu
    // opens its options panel, the pause menu over a paused race ignores its
    // greyed quit, saves a toggled option and counts the resume down, and the
    // rider screen is dragged across two riders and buys the one it rests on.
    // Each step is logged for the scene script.
    public sealed partial class MainScreensSceneDriver : MonoBehaviour
    {
        public const string Prefix = "main-screens";

        readonly TestMainMenuServices menuServices = new TestMainMenuServices();
        readonly TestPauseMenuServices pauseServices = new TestPauseMenuServices();

        static void Log(string text)
        {
            Debug.Log(Prefix + " " + text);
        }

        public void Awake()
        {
            FoundationFixture.Reset();
            TouchQuery.TouchEnabled = true;
        }

        public void Start()
        {
            BuildMainMenu();
            BuildPauseMenu();
            BuildRiderScreen();
        }

        // A tappable button of the given size, centred at a world point.
        static MenuButton Button(string name, Transform parent, float x, float y)
        {
            var button = new GameObject(name);
            button.transform.parent = parent;
            button.transform.position = new Vector3(x, y, 0f);
            button.AddComponent<BoxCollider>().size = new Vector3(60f, 30f, 10f);
            return button.AddComponent<MenuButton>();
        }

        static GameObject Part(string name, Transform parent)
        {
            var part = new GameObject(name);
            part.transform.parent = parent;
            return part;
        }

        void BuildMainMenu()
        {
            MainMenuServices.Current = menuServices;
            MainMenuScreen.showFeaturedModelPending = false;
            var root = new GameObject("main menu");
            root.SetActive(false);
            MainMenuScreen menu = root.AddComponent<MainMenuScreen>();
            menu.optionsButton = Button("options", root.transform, -100f, 80f);
            root.SetActive(true);
            EventBus.AddListener(MainMenuScreen.MenuCoveredEvent, this,
                                 p => Log("menu covered for " + string.Join(",", menuServices.requested.ToArray())));
            EventBus.AddListener(MainMenuScreen.MenuUncoveredEvent, this, p => Log("menu uncovered"));
            menu.Show();
        }

        void BuildPauseMenu()
        {
            PauseMenuServices.Current = pauseServices;
            pauseServices.tutorialBlocksQuit = true;
            RaceSession.isPausedGlobal = true;
            var root = new GameObject("pause menu");
            root.SetActive(false);
            PauseMenuScreen pause = root.AddComponent<PauseMenuScreen>();
            pause.resumeButton = Button("resume", root.transform, -100f, 0f);
            pause.quitButton = Button("quit", root.transform, 0f, 0f);
            pause.optionAButton = Button("option a", root.transform, 100f, 0f);
            pause.optionAMark = Part("option a mark", root.transform);
            pause.countdownDigit0 = Part("0", root.transform).AddComponent<SequencePlayer>();
            pause.countdownDigit1 = Part("1", root.transform).AddComponent<SequencePlayer>();
            pause.countdownDigit2 = Part("2", root.transform).AddComponent<SequencePlayer>();
            pause.countdownDigit3 = Part("3", root.transform).AddComponent<SequencePlayer>();
            root.SetActive(true);
            Log("quit enabled " + pause.quitButton.enabled);
            ListenToPause(pause);
        }

        void ListenToPause(PauseMenuScreen pause)
        {
            EventBus.AddListener(PauseMenuScreen.BannerHideEvent, this, p => Log("banner hidden"));
            EventBus.AddListener(OptionsRecord.OptionsChangedEvent, this, p =>
            {
                Log("option a " + SaveManager.Options.OptionA + ", mark shown " + pause.optionAMark.activeSelf);
                optionChanged = true;
            });
            // A race holds touches off while it counts down; the release must give them back.
            EventBus.AddListener(PauseMenuScreen.ResumeStartedEvent, this, p =>
            {
                TouchQuery.TouchEnabled = false;
                Log("resume started");
            });
            EventBus.AddListener(PauseMenuScreen.CountdownTickEvent, this, p => Log("tick " + p.Get<int>(0)));
            EventBus.AddListener(PauseMenuScreen.RaceGoEvent, this,
                                 p => Log("race go, paused " + RaceSession.isPausedGlobal + ", touch " + TouchQuery.TouchEnabled +
                                          ", pause requests " + pauseServices.requests.Count));
        }

        bool optionChanged;

        // The toggle saves after announcing the change, so the stored value is read a frame later.
        void LogStoredOption()
        {
            if (!optionChanged)
                return;
            optionChanged = false;
            Log("option a stored " + PersistentDataSerialization.GetInt(SaveKeys.MusicOption));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}

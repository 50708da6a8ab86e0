using OrvexEngine;

namespace Sample
{
    // Lays out the game's pause menu on its prefab (before the menu wakes,
    // which hooks its buttons): resume, retry and quit, the music and sound
    // options with a mark each that shows while the option is on, and the
    // resume countdown's digits, shown alone while it counts. The race's own
    // box, colour and font draw it; the game's menu does the rest.
    public sealed class SamplePauseLayout : MonoBehaviour
    {
        public Mesh box;
        public Material colour;
        public Font font;

        public void Awake()
        {
            PauseMenuScreen menu = GetComponent<PauseMenuScreen>();
            var widgets = new SampleRaceWidgets(box, colour, font);
            var content = new GameObject("menu");
            content.transform.parent = transform;
            content.transform.localPosition = Vector3.zero;
            Transform frame = content.transform;
            widgets.Box("backing", frame, 0f, -5f, 200f, 160f, SampleRaceWidgets.Backing, 4f);
            widgets.Label("title", frame, "Paused", -32f, 56f, 18, SampleRaceWidgets.Gold);
            menu.resumeButton = Button(widgets, frame, "resume", "Resume", 28f, SampleRaceWidgets.Go);
            menu.retryButton = Button(widgets, frame, "retry", "Again", 0f, SampleRaceWidgets.Plain);
            menu.quitButton = Button(widgets, frame, "quit", "Quit", -28f, SampleRaceWidgets.Plain);
            menu.optionAButton = Option(widgets, frame, "music", "Music", -48f, out menu.optionAMark);
            menu.optionBButton = Option(widgets, frame, "sound", "Sound", 48f, out menu.optionBMark);
            menu.hiddenWhileCounting.Add(content);

            menu.countdownDigit0 = Digit(widgets, "0");
            menu.countdownDigit1 = Digit(widgets, "1");
            menu.countdownDigit2 = Digit(widgets, "2");
            menu.countdownDigit3 = Digit(widgets, "3");
        }

        static MenuButton Button(SampleRaceWidgets widgets, Transform frame, string name, string text, float y, Color tint)
        {
            UIItem item = widgets.Button(name, frame, text, 0f, y, 140f, 24f, tint);
            return Fired(item);
        }

        static MenuButton Fired(UIItem item)
        {
            MenuButton button = item.gameObject.AddComponent<MenuButton>();
            item.onClick = clicked => button.Fire(null);
            return button;
        }

        // A small button with a mark beside its text while the option is on.
        static MenuButton Option(SampleRaceWidgets widgets, Transform frame, string name, string text, float x,
                                 out GameObject mark)
        {
            UIItem item = widgets.Button(name, frame, text, x, -60f, 90f, 20f, SampleRaceWidgets.Plain);
            mark = widgets.Box("on", item.transform, 34f, 0f, 8f, 8f, SampleRaceWidgets.Gold, -1f);
            return Fired(item);
        }

        SequencePlayer Digit(SampleRaceWidgets widgets, string digit)
        {
            TextMesh text = widgets.Label("countdown " + digit, transform, digit, -12f, 0f, 40, SampleRaceWidgets.Gold);
            text.gameObject.SetActive(false);
            return text.gameObject.AddComponent<SequencePlayer>();
        }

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

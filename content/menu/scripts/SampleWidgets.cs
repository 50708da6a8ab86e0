using OrvexEngine;

namespace Sample
{
    // The few shapes the sample's menu is drawn with, in world units equal to
    // screen pixels around the centre: flat boxes of one colour, labels in
    // the sample's font and buttons (a box, a label and a touch collider).
    public static class SampleWidgets
    {
        public static readonly Color Panel = SampleRaceWidgets.Backing;
        // The small popups over a panel.
        public static readonly Color Popup = new Color(0.3f, 0.26f, 0.42f, 1f);
        public static readonly Color Plain = SampleRaceWidgets.Plain;
        public static readonly Color Go = SampleRaceWidgets.Go;
        public static readonly Color Gold = SampleRaceWidgets.Gold;
        public static readonly Color Muted = new Color(0.45f, 0.47f, 0.52f, 1f);

        public static GameObject Part(string name, Transform parent, float x, float y)
        {
            var part = new GameObject(name);
            part.transform.parent = parent;
            part.transform.localPosition = new Vector3(x, y, 0f);
            return part;
        }

        public static GameObject Box(string name, Transform parent, float x, float y, float width, float height,
                                     Color colour, float depth = 0f)
        {
            return Shapes().Box(name, parent, x, y, width, height, colour, depth);
        }

        // The race's shapes in the menu's resources.
        static SampleRaceWidgets Shapes()
        {
            return new SampleRaceWidgets(Resources.Load("sample/box") as Mesh, Resources.Load("sample/colour") as Material,
                                         Resources.Load("sample/font") as Font);
        }

        // A panel's backdrop: behind its buttons, it takes the touches that
        // miss them, so nothing under the panel is pressed.
        public static void Backdrop(Transform panel, float width, float height, Color colour)
        {
            Box("backdrop", panel, 0f, 0f, width, height, colour, 4f).AddComponent<BoxCollider>();
        }

        public static TextMesh Label(string name, Transform parent, string text, float x, float y, int size, Color colour)
        {
            TextMesh label = Shapes().Text(name, parent, string.Empty, new Vector3(x, y, 0f), size, colour);
            label.gameObject.AddComponent<SampleCentredText>();
            SetText(label, text, x, y);
            return label;
        }

        // Centred on (x, y) of the parent.
        public static void SetText(TextMesh label, string text, float x, float y)
        {
            label.text = text;
            label.GetComponent<SampleCentredText>().centre = new Vector2(x, y);
        }

        public static MenuButton Button(string name, Transform parent, string text, float x, float y, float width,
                                        float height, Color colour)
        {
            GameObject button = Part(name, parent, x, y);
            button.AddComponent<BoxCollider>().size = new Vector3(width, height, 10f);
            Box("face", button.transform, 0f, 0f, width, height, colour);
            Label("label", button.transform, text, 0f, 0f, 14, Color.white);
            MenuButton fired = button.AddComponent<MenuButton>();
            // Where the toolkit's touch router presses items (the race's
            // popups, over the race), the button is one of them too.
            button.AddComponent<UIItem>().onClick = item => fired.Fire(null);
            Clicks(fired, 0);
            PressAndRelease(button);
            return fired;
        }

        // The game's press and release clips: the button grows a little
        // while held and springs back. Set-up runs again for the clips.
        static void PressAndRelease(GameObject button)
        {
            var clips = button.AddComponent<SequencePlayer>();
            clips.addPressReleaseClips = true;
            clips.Awake();
            button.AddComponent<SampleClipLog>();
        }

        // The button's click sound: its cue (SoundCueOnStart's kind) tells the
        // sound director of the button, whose clicks it then plays.
        static void Clicks(MenuButton button, int cueKind)
        {
            var sound = button.gameObject.AddComponent<ClickButton>();
            button.gameObject.AddComponent<SoundCueOnStart>().cueKind = cueKind;
            button.onFireLinked = b => sound.Click();
        }
    }
}

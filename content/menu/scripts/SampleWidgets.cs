using OrvexEngine;

namespace Sample
{
    // The few shapes the sample's menu is drawn with, in world units equal to
    // screen pixels around the centre: flat boxes of one colour, labels in
    // the sample's font and buttons (a box, a label and a touch collider).
    public static class SampleWidgets
    {
        public static readonly Color Panel = new Color(0.2f, 0.23f, 0.34f, 1f);
        // The small popups over a panel.
        public static readonly Color Popup = new Color(0.3f, 0.26f, 0.42f, 1f);
        public static readonly Color Plain = new Color(0.32f, 0.45f, 0.75f, 1f);
        public static readonly Color Go = new Color(0.25f, 0.7f, 0.35f, 1f);
        public static readonly Color Gold = new Color(0.95f, 0.78f, 0.25f, 1f);
        // The font's glyphs are a hundredth of their pixel size at 1.
        const float CharacterSize = 10f;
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
            GameObject part = Part(name, parent, x, y);
            part.transform.localPosition = new Vector3(x, y, depth);
            part.transform.localScale = new Vector3(width, height, 1f);
            part.AddComponent<MeshFilter>().sharedMesh = Resources.Load("sample/box") as Mesh;
            var material = new Material(Resources.Load("sample/colour") as Material);
            material.color = colour;
            part.AddComponent<MeshRenderer>().sharedMaterial = material;
            return part;
        }

        // A text mesh in the menu's font, its anchor (top left) at the point
        // given; switched off until it has its font, as an active text mesh
        // would be built at once with the built-in font, which the sample lacks.
        static TextMesh Text(string name, Transform parent, Vector3 at, int size, Color colour)
        {
            GameObject holder = Part(name, parent, at.x, at.y);
            holder.transform.localPosition = at;
            holder.SetActive(false);
            Font font = Resources.Load("sample/font") as Font;
            MeshRenderer shown = holder.AddComponent<MeshRenderer>();
            TextMesh label = holder.AddComponent<TextMesh>();
            label.font = font;
            label.fontSize = size;
            label.characterSize = CharacterSize;
            label.color = colour;
            if (font != null)
                shown.sharedMaterial = font.material;
            holder.AddComponent<SampleLabelRebuild>().Watch(font);
            holder.SetActive(true);
            label.text = string.Empty;
            return label;
        }

        // A panel's backdrop: behind its buttons, it takes the touches that
        // miss them, so nothing under the panel is pressed.
        public static void Backdrop(Transform panel, float width, float height, Color colour)
        {
            Box("backdrop", panel, 0f, 0f, width, height, colour, 4f).AddComponent<BoxCollider>();
        }

        public static TextMesh Label(string name, Transform parent, string text, float x, float y, int size, Color colour)
        {
            TextMesh label = Text(name, parent, new Vector3(x, y, 0f), size, colour);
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

using OrvexEngine;

namespace Sample
{
    // The flat boxes, labels and buttons the race's HUD and results (and the
    // game's menu) are drawn with, in units of screen pixels around the
    // screen's centre. The race ships its own box, colour and font
    // (build/race has no menu resources), handed in by the level.
    public sealed class SampleRaceWidgets
    {
        public static readonly Color Backing = new Color(0.2f, 0.23f, 0.34f, 1f);
        public static readonly Color Gold = new Color(0.95f, 0.78f, 0.25f, 1f);
        public static readonly Color Go = new Color(0.25f, 0.7f, 0.35f, 1f);
        public static readonly Color Plain = new Color(0.32f, 0.45f, 0.75f, 1f);
        // The font's glyphs are a hundredth of their pixel size at 1.
        const float CharacterSize = 10f;

        readonly Mesh box;
        readonly Material colour;
        readonly Font font;

        public SampleRaceWidgets(Mesh box, Material colour, Font font)
        {
            this.box = box;
            this.colour = colour;
            this.font = font;
        }

        public GameObject Box(string name, Transform parent, float x, float y, float width, float height, Color tint,
                              float depth)
        {
            var part = new GameObject(name);
            part.transform.parent = parent;
            part.transform.localPosition = new Vector3(x, y, depth);
            part.transform.localScale = new Vector3(width, height, 1f);
            part.AddComponent<MeshFilter>().sharedMesh = box;
            var material = new Material(colour);
            material.color = tint;
            part.AddComponent<MeshRenderer>().sharedMaterial = material;
            return part;
        }

        // Its left edge at x, its middle at y; drawn in front of the boxes.
        public TextMesh Label(string name, Transform parent, string text, float x, float y, int size, Color tint)
        {
            return Text(name, parent, text, new Vector3(x, y + size * 0.5f, -2f), size, tint);
        }

        // A text mesh in the sample's font, its anchor (top left) at the point given.
        public TextMesh Text(string name, Transform parent, string text, Vector3 at, int size, Color tint)
        {
            var holder = new GameObject(name);
            holder.transform.parent = parent;
            holder.transform.localPosition = at;
            // Switched off until it has its font: an active text mesh would
            // be built at once with the built-in font, which the sample lacks.
            holder.SetActive(false);
            MeshRenderer shown = holder.AddComponent<MeshRenderer>();
            TextMesh label = holder.AddComponent<TextMesh>();
            label.font = font;
            label.fontSize = size;
            label.characterSize = CharacterSize;
            label.color = tint;
            if (font != null)
                shown.sharedMaterial = font.material;
            holder.AddComponent<SampleRaceText>().Watch(font);
            holder.SetActive(true);
            label.text = text;
            return label;
        }

        // A box with a label and the collider the toolkit's touches find.
        public UIItem Button(string name, Transform parent, string text, float x, float y, float width, float height,
                             Color tint)
        {
            var button = new GameObject(name);
            button.transform.parent = parent;
            button.transform.localPosition = new Vector3(x, y, -1f);
            button.AddComponent<BoxCollider>().size = new Vector3(width, height, 10f);
            Box("face", button.transform, 0f, 0f, width, height, tint, 0f);
            Label("label", button.transform, text, -width * 0.5f + 8f, 0f, 14, Color.white);
            return button.AddComponent<UIItem>();
        }
    }
}

using OrvexEngine;

namespace Sample
{
    // Keeps a label centred on its point of the parent (the text mesh's
    // anchor is its top left, and its drawn size is known once it is
    // built), and builds the text again when the font's glyph texture is
    // rebuilt, which moves the glyphs the text was made with.
    public sealed class SampleCentredText : MonoBehaviour
    {
        public Vector2 centre;
        TextMesh label;
        Font font;

        public void Awake()
        {
            label = GetComponent<TextMesh>();
        }

        public void Watch(Font watched)
        {
            font = watched;
            if (font != null)
                font.textureRebuildCallback += Rebuild;
        }

        void Rebuild()
        {
            string text = label.text;
            label.text = string.Empty;
            label.text = text;
        }

        public void LateUpdate()
        {
            Vector3 size = GetComponent<Renderer>().bounds.size;
            transform.localPosition = new Vector3(centre.x - size.x * 0.5f, centre.y + size.y * 0.5f, -2f);
        }

        public void OnDestroy()
        {
            if (font != null)
                font.textureRebuildCallback -= Rebuild;
        }
    }
}

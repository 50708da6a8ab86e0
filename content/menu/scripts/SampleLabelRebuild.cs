using OrvexEngine;

namespace Sample
{
    // Builds a label's text again when the font's glyph texture is rebuilt,
    // which moves the glyphs the text was made with.
    public sealed class SampleLabelRebuild : MonoBehaviour
    {
        Font font;

        public void Watch(Font watched)
        {
            font = watched;
            if (font != null)
                font.textureRebuildCallback += Rebuild;
        }

        void Rebuild()
        {
            TextMesh label = GetComponent<TextMesh>();
            string text = label.text;
            label.text = string.Empty;
            label.text = text;
        }

        public void OnDestroy()
        {
            if (font != null)
                font.textureRebuildCallback -= Rebuild;
        }
    }
}

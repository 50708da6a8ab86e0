namespace OrvexEngine
{
    // How a text generator lays a string out: font, size, colour, box and overflow rules.
    public struct TextLayoutSettings
    {
        public Font font;
        public Color color;
        public int fontSize;
        public float lineSpacing;
        public bool richText;
        public FontStyle fontStyle;
        public TextAnchor textAnchor;
        public bool bestFit;
        public int bestFitMinSize;
        public int bestFitMaxSize;
        public bool fitExtentsToText;
        public int verticalOverflow;
        public int horizontalOverflow;
        public Vector2 extents;
        public Vector2 pivot;
        public bool keepOutOfBounds;

        private static bool SameColor(Color a, Color b)
        {
            Color32 x = a, y = b;
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        }

        private static bool NearlyEqual(Vector2 a, Vector2 b)
        {
            return Mathf.Approximately(a.x, b.x) && Mathf.Approximately(a.y, b.y);
        }

        // Colours as bytes, spacing, extents and pivot approximately; fonts by engine identity.
        public bool Equals(TextLayoutSettings other)
        {
            return SameColor(color, other.color) && fontSize == other.fontSize &&
                   bestFitMinSize == other.bestFitMinSize && bestFitMaxSize == other.bestFitMaxSize &&
                   Mathf.Approximately(lineSpacing, other.lineSpacing) && fontStyle == other.fontStyle &&
                   richText == other.richText && textAnchor == other.textAnchor && bestFit == other.bestFit &&
                   fitExtentsToText == other.fitExtentsToText && horizontalOverflow == other.horizontalOverflow &&
                   verticalOverflow == other.verticalOverflow && keepOutOfBounds == other.keepOutOfBounds &&
                   NearlyEqual(extents, other.extents) && NearlyEqual(pivot, other.pivot) && font == other.font;
        }
    }
}

namespace OrvexEngine
{
    // One size request on a laid-out entry: its kind and a boxed float (sizes) or int (stretch, spacing).
    public sealed class LayoutHint
    {
        internal enum Kind
        {
            ExactWidth = 0,
            ExactHeight = 1,
            WidthAtLeast = 2,
            WidthAtMost = 3,
            HeightAtLeast = 4,
            HeightAtMost = 5,
            GrowWidth = 6,
            GrowHeight = 7,
            StackSpacing = 13,
        }

        internal readonly Kind kind;
        internal object value;

        internal LayoutHint(Kind kind, float value)
        {
            this.kind = kind;
            this.value = value;
        }

        internal LayoutHint(Kind kind, int value)
        {
            this.kind = kind;
            this.value = value;
        }
    }
}

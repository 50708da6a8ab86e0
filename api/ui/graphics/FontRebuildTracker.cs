using System.Collections.Generic;

namespace OrvexEngine.UI
{
    // One subscription per font to its texture-rebuild callback, refreshing the font's labels.
    public static class FontRebuildTracker
    {
        private static readonly Dictionary<Font, List<TextLabel>> s_LabelsByFont = new Dictionary<Font, List<TextLabel>>();

        public static IList<TextLabel> LabelsOf(Font font)
        {
            List<TextLabel> labels;
            return font != null && s_LabelsByFont.TryGetValue(font, out labels) ? labels : null;
        }

        public static void Track(TextLabel label)
        {
            Font font = label.font;
            if (font == null)
                return;
            List<TextLabel> labels;
            if (!s_LabelsByFont.TryGetValue(font, out labels))
            {
                labels = new List<TextLabel>();
                s_LabelsByFont.Add(font, labels);
                font.textureRebuildCallback += MakeRebuildHandler(font);
            }
            if (labels.Contains(label))
                return;
            labels.Add(label);
        }

        public static void Untrack(TextLabel label)
        {
            Font font = label.font;
            if (font == null)
                return;
            List<TextLabel> labels;
            if (s_LabelsByFont.TryGetValue(font, out labels))
                labels.Remove(label);
        }

        public static Font.FontTextureRebuildCallback MakeRebuildHandler(Font font)
        {
            return new FontRebuildHandler(font).RefreshLabels;
        }

        private sealed class FontRebuildHandler
        {
            private readonly Font m_Font;

            public FontRebuildHandler(Font font)
            {
                m_Font = font;
            }

            // A label that removes itself during the pass does not stop the others.
            public void RefreshLabels()
            {
                List<TextLabel> labels;
                if (m_Font == null || !s_LabelsByFont.TryGetValue(m_Font, out labels))
                    return;
                TextLabel[] snapshot = labels.ToArray();
                for (int i = 0; i < snapshot.Length; ++i)
                    snapshot[i].HandleFontTextureRebuilt();
            }
        }
    }
}

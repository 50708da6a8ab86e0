using System;

namespace OrvexEngine
{
    // The laid-out size of a button grid: its cells' size range times the rows and columns, plus the margins between.
    internal sealed class GridLayoutEntry : LayoutEntry
    {
        internal int cellCount;
        internal int columns;
        internal float minCellWidth = -1, maxCellWidth = -1, minCellHeight = -1, maxCellHeight = -1;

        internal int rowCount
        {
            get { return cellCount / columns + (cellCount % columns != 0 ? 1 : 0); }
        }

        internal GridLayoutEntry(GUIContent[] contents, int columns, GUIStyle style, LayoutHint[] hints)
            : base(0, 0, 0, 0, GUIStyle.empty)
        {
            cellCount = contents.Length;
            this.columns = columns;
            AdoptStyle(style);
            ApplyHints(hints);
            if (columns == 0 || cellCount == 0)
                return;
            RectOffset margin = style.marginOffsets;
            float spacingX = Math.Max(margin.left, margin.right) * (columns - 1);
            float spacingY = Math.Max(margin.top, margin.bottom) * (rowCount - 1);
            if (style.fixedWidth != 0)
                minCellWidth = maxCellWidth = style.fixedWidth;
            if (style.fixedHeight != 0)
                minCellHeight = maxCellHeight = style.fixedHeight;
            if (minCellWidth == -1)
            {
                if (minWidth != 0)
                    minCellWidth = (minWidth - spacingX) / columns;
                if (maxWidth != 0)
                    maxCellWidth = (maxWidth - spacingX) / columns;
            }
            if (minCellHeight == -1)
            {
                if (minHeight != 0)
                    minCellHeight = (minHeight - spacingY) / rowCount;
                if (maxHeight != 0)
                    maxCellHeight = (maxHeight - spacingY) / rowCount;
            }
            if (minCellWidth == -1 || maxCellWidth == -1 || minCellHeight == -1 || maxCellHeight == -1)
            {
                float w = 0, h = 0;
                foreach (GUIContent content in contents)
                {
                    Vector2 size = style.MeasureSize(content);
                    w = Math.Max(w, size.x);
                    h = Math.Max(h, size.y);
                }
                if (minCellWidth == -1)
                    minCellWidth = maxCellWidth == -1 ? w : Math.Min(w, maxCellWidth);
                if (maxCellWidth == -1)
                    maxCellWidth = minCellWidth == -1 ? w : Math.Max(w, minCellWidth);
                if (minCellHeight == -1)
                    minCellHeight = maxCellHeight == -1 ? h : Math.Min(h, maxCellHeight);
                if (maxCellHeight == -1)
                    maxCellHeight = minCellHeight == -1 ? h : Math.Max(h, minCellHeight);
            }
            minWidth = minCellWidth * columns + spacingX;
            maxWidth = maxCellWidth * columns + spacingX;
            minHeight = minCellHeight * rowCount + spacingY;
            maxHeight = maxCellHeight * rowCount + spacingY;
        }

        internal static Rect Reserve(GUIContent[] contents, int columns, GUIStyle style, LayoutHint[] hints)
        {
            switch (Event.active.type)
            {
                case EventType.LayoutPass:
                    GUILayoutUtility.activeCache.top.Add(new GridLayoutEntry(contents, columns, style, hints));
                    return new Rect(0, 0, 0, 0);
                case EventType.Consumed:
                    return placeholderRect;
                default:
                    return GUILayoutUtility.activeCache.top.GetNext().rect;
            }
        }
    }
}

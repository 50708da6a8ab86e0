using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Equally sized cells in rows and columns.
    public class GridLayout : ChildLayout
    {
        [SerializeField] protected GridCorner m_FirstCorner = GridCorner.TopLeft;
        [SerializeField] protected GridFillAxis m_FillAxis = GridFillAxis.RowsFirst;
        [SerializeField] protected Vector2 m_CellSize = new Vector2(100, 100);
        [SerializeField] protected Vector2 m_Spacing = Vector2.zero;
        [SerializeField] protected GridConstraint m_Constraint = GridConstraint.Free;
        [SerializeField] protected int m_FixedCount = 2;

        public GridCorner firstCorner { get { return m_FirstCorner; } set { AssignAndRelayout(ref m_FirstCorner, value); } }
        public GridFillAxis fillAxis { get { return m_FillAxis; } set { AssignAndRelayout(ref m_FillAxis, value); } }
        public Vector2 cellSize { get { return m_CellSize; } set { AssignAndRelayout(ref m_CellSize, value); } }
        public Vector2 spacing { get { return m_Spacing; } set { AssignAndRelayout(ref m_Spacing, value); } }
        public GridConstraint constraint { get { return m_Constraint; } set { AssignAndRelayout(ref m_Constraint, value); } }
        public int fixedCount { get { return m_FixedCount; } set { AssignAndRelayout(ref m_FixedCount, value); } }

        private static int CeilCount(int n, int per)
        {
            return Mathf.CeilToInt(n / (float)per - 0.001f);
        }

        private int ColumnsThatFit(float width)
        {
            return Mathf.Max(1, Mathf.FloorToInt((width - padding.horizontal + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x)));
        }

        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            int n = layoutChildren.Count;
            int minColumns, preferredColumns;
            if (m_Constraint == GridConstraint.ColumnCount)
                minColumns = preferredColumns = m_FixedCount;
            else if (m_Constraint == GridConstraint.RowCount)
                minColumns = preferredColumns = CeilCount(n, m_FixedCount);
            else
            {
                minColumns = 1;
                preferredColumns = Mathf.CeilToInt(Mathf.Sqrt(n));
            }
            StoreTotals(padding.horizontal + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                        padding.horizontal + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
        }

        public override void MeasureVertical()
        {
            int n = layoutChildren.Count;
            int rows;
            if (m_Constraint == GridConstraint.ColumnCount)
                rows = CeilCount(n, m_FixedCount);
            else if (m_Constraint == GridConstraint.RowCount)
                rows = m_FixedCount;
            else
                rows = Mathf.CeilToInt(n / (float)ColumnsThatFit(rectTransform.rect.size.x));
            float height = padding.vertical + (m_CellSize.y + m_Spacing.y) * rows - m_Spacing.y;
            StoreTotals(height, height, -1, 1);
        }

        public override void ApplyHorizontal() { PlaceCells(0); }
        public override void ApplyVertical() { PlaceCells(1); }

        private void PlaceCells(int axis)
        {
            if (axis == 0)
            {
                // Sizes only; positions wait until every width is known.
                for (int i = 0; i < layoutChildren.Count; ++i)
                {
                    RectTransform child = layoutChildren[i];
                    child.anchorMin = new Vector2(0, 1);
                    child.anchorMax = new Vector2(0, 1);
                    child.sizeDelta = m_CellSize;
                }
                return;
            }

            int n = layoutChildren.Count;
            Vector2 size = rectTransform.rect.size;
            int cellsX, cellsY;
            if (m_Constraint == GridConstraint.ColumnCount)
            {
                cellsX = m_FixedCount;
                cellsY = CeilCount(n, cellsX);
            }
            else if (m_Constraint == GridConstraint.RowCount)
            {
                cellsY = m_FixedCount;
                cellsX = CeilCount(n, cellsY);
            }
            else
            {
                cellsX = ColumnsThatFit(size.x);
                cellsY = Mathf.Max(1, Mathf.FloorToInt((size.y - padding.vertical + m_Spacing.y + 0.001f) / (m_CellSize.y + m_Spacing.y)));
            }
            int cornerX = (int)m_FirstCorner % 2;
            int cornerY = (int)m_FirstCorner / 2;
            int perLine, usedX, usedY;
            if (m_FillAxis == GridFillAxis.RowsFirst)
            {
                perLine = cellsX;
                usedX = Mathf.Clamp(cellsX, 1, n);
                usedY = Mathf.Clamp(cellsY, 1, Mathf.CeilToInt(n / (float)perLine));
            }
            else
            {
                perLine = cellsY;
                usedY = Mathf.Clamp(cellsY, 1, n);
                usedX = Mathf.Clamp(cellsX, 1, Mathf.CeilToInt(n / (float)perLine));
            }
            var required = new Vector2(usedX * m_CellSize.x + (usedX - 1) * m_Spacing.x,
                                       usedY * m_CellSize.y + (usedY - 1) * m_Spacing.y);
            var start = new Vector2(AlignedStart(0, required.x), AlignedStart(1, required.y));
            for (int i = 0; i < n; ++i)
            {
                int px, py;
                if (m_FillAxis == GridFillAxis.RowsFirst)
                {
                    px = i % perLine;
                    py = i / perLine;
                }
                else
                {
                    px = i / perLine;
                    py = i % perLine;
                }
                if (cornerX == 1)
                    px = usedX - 1 - px;
                if (cornerY == 1)
                    py = usedY - 1 - py;
                PlaceChild(layoutChildren[i], 0, start.x + (m_CellSize.x + m_Spacing.x) * px, m_CellSize.x);
                PlaceChild(layoutChildren[i], 1, start.y + (m_CellSize.y + m_Spacing.y) * py, m_CellSize.y);
            }
        }
    }
}

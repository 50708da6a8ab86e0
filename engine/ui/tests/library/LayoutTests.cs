using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // The rebuild queue, layout queries, row and grid groups against real rect transforms.
    [TestFixture]
    public class LayoutTests : UITreeFixture
    {
        [SetUp]
        public void SetUp()
        {
            UIProbe.SetScreenSize(1024, 768);
        }

        [Test]
        public void QueueRunsShallowRootsFirstDropsDeadAndSurvivesThrows()
        {
            RectTransform top = NewRect("top");
            RectTransform middle = NewRect("middle", top);
            RectTransform deeper = NewRect("deeper", middle);
            RectTransform deepest = NewRect("deepest", deeper);
            var log = new List<string>();
            var deep = new RecordingElement("deep", deepest, log) { throwAt = CanvasRebuildStage.LayoutRun };
            var shallow = new RecordingElement("shallow", middle, log);
            var dead = new RecordingElement("dead", top, log);
            var graphic = new RecordingElement("graphic", top, log);
            CanvasRebuildQueue.QueueLayoutRebuild(deep);
            CanvasRebuildQueue.QueueLayoutRebuild(shallow);
            CanvasRebuildQueue.QueueLayoutRebuild(dead);
            CanvasRebuildQueue.QueueGraphicRebuild(graphic);
            CanvasRebuildQueue.QueueGraphicRebuild(graphic);
            dead.dead = true;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(new[]
            {
                "shallow:LayoutPrepare", "deep:LayoutPrepare",
                "shallow:LayoutRun", "deep:LayoutRun",
                "shallow:LayoutFinish", "deep:LayoutFinish",
                "graphic:RenderPrepare", "graphic:RenderFinish",
            }, log);
            Assert.IsFalse(CanvasRebuildQueue.IsRunningLayout());
            Assert.IsFalse(CanvasRebuildQueue.IsRunningGraphics());

            // Both queues are empty afterwards.
            log.Clear();
            LayoutProbe.RunRebuilds();
            Assert.IsEmpty(log);
        }

        [Test]
        public void BestValueTakesTheHighestPriorityThenTheLargest()
        {
            RectTransform rect = NewRect("measured");
            Assert.AreEqual(0f, LayoutQuery.GetPreferredWidth(rect), "no element");
            var a = rect.gameObject.AddComponent<FixedSizeElement>();
            var b = rect.gameObject.AddComponent<FixedSizeElement>();
            a.preferredW = 50;
            b.preferredW = 80;
            Assert.AreEqual(80f, LayoutQuery.GetPreferredWidth(rect));
            var high = rect.gameObject.AddComponent<FixedSizeElement>();
            high.rank = 1;
            high.preferredW = 30;
            Assert.AreEqual(30f, LayoutQuery.GetPreferredWidth(rect));
            high.preferredW = -1;
            Assert.AreEqual(80f, LayoutQuery.GetPreferredWidth(rect));
            // A disabled override is not asked.
            var overrides = rect.gameObject.AddComponent<LayoutOverrides>();
            overrides.preferredWidth = 10;
            Assert.AreEqual(10f, LayoutQuery.GetPreferredWidth(rect));
            overrides.enabled = false;
            Assert.AreEqual(80f, LayoutQuery.GetPreferredWidth(rect));
            // Never below the min size.
            a.minW = 120;
            Assert.AreEqual(120f, LayoutQuery.GetPreferredWidth(rect));
        }

        RectTransform RowChild(RectTransform row, string name, float min, float preferred, float flexible)
        {
            RectTransform child = NewRect(name, row);
            var sizes = child.gameObject.AddComponent<LayoutOverrides>();
            sizes.minWidth = min;
            sizes.preferredWidth = preferred;
            sizes.flexibleWidth = flexible;
            return child;
        }

        [Test]
        public void RowSharesWidthByMinPreferredAndFlexible()
        {
            var cases = new[]
            {
                new { width = 200f, aWidth = 50f, bWidth = 125f, bX = 65f },
                // Below the preferred total every child moves between min and preferred
                // by t = (90 - 75) / (115 - 75); the min total includes the padding.
                new { width = 90f, aWidth = 31.25f, bWidth = 33.75f, bX = 46.25f },
            };
            foreach (var c in cases)
            {
                RectTransform root = NewRect("row");
                root.sizeDelta = new Vector2(c.width, 100);
                var row = root.gameObject.AddComponent<RowLayout>();
                row.padding = new RectOffset(10, 10, 0, 0);
                row.spacing = 5;
                row.expandChildWidth = false;
                RectTransform a = RowChild(root, "A", 20, 50, 0);
                RectTransform b = RowChild(root, "B", 30, 40, 1);
                LayoutRebuildJob.RequestLayout(a);
                LayoutProbe.RunRebuilds();
                Assert.AreEqual(75f, row.minWidth, 1e-3f);
                Assert.AreEqual(115f, row.preferredWidth, 1e-3f);
                Assert.AreEqual(1f, row.flexibleWidth);
                Assert.AreEqual(c.aWidth, a.rect.width, 1e-3f, "width " + c.width);
                Assert.AreEqual(10f, LayoutProbe.TopLeftInset(a).x, 1e-3f);
                Assert.AreEqual(c.bWidth, b.rect.width, 1e-3f, "width " + c.width);
                Assert.AreEqual(c.bX, LayoutProbe.TopLeftInset(b).x, 1e-3f, "width " + c.width);
            }
        }

        [Test]
        public void RowCrossAxisExpandsOrAligns()
        {
            foreach (bool expand in new[] { true, false })
            {
                RectTransform root = NewRect("row");
                root.sizeDelta = new Vector2(200, 100);
                var row = root.gameObject.AddComponent<RowLayout>();
                row.padding = new RectOffset(0, 0, 5, 5);
                row.expandChildHeight = expand;
                row.childAnchor = ChildAnchor.MiddleLeft;
                RectTransform child = NewRect("child", root);
                var sizes = child.gameObject.AddComponent<LayoutOverrides>();
                sizes.minHeight = 20;
                sizes.preferredHeight = 30;
                LayoutProbe.RunRebuilds();
                Assert.AreEqual(expand ? 90f : 30f, child.rect.height, 1e-3f);
                Assert.AreEqual(expand ? 5f : 35f, LayoutProbe.TopLeftInset(child).y, 1e-3f);
            }
        }

        RectTransform Grid(int children, out GridLayout grid, out List<RectTransform> cells)
        {
            RectTransform root = NewRect("grid");
            root.sizeDelta = new Vector2(330, 400);
            grid = root.gameObject.AddComponent<GridLayout>();
            grid.spacing = new Vector2(10, 10);
            cells = new List<RectTransform>();
            for (int i = 0; i < children; ++i)
                cells.Add(NewRect("cell" + i, root));
            return root;
        }

        [Test]
        public void GridPlacesCellsFromTheFirstCorner()
        {
            GridLayout grid;
            List<RectTransform> cells;
            Grid(5, out grid, out cells);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(100f, grid.minWidth);
            Assert.AreEqual(320f, grid.preferredWidth);
            Assert.AreEqual(210f, grid.preferredHeight);
            Assert.AreEqual(new Vector2(110, 110), LayoutProbe.TopLeftInset(cells[4]));
            Assert.AreEqual(new Vector2(100, 100), cells[4].rect.size);

            grid.firstCorner = GridCorner.TopRight;
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(110f, LayoutProbe.TopLeftInset(cells[4]).x);
            Assert.AreEqual(220f, LayoutProbe.TopLeftInset(cells[0]).x);
        }

        [Test]
        public void GridColumnCountGivesRows()
        {
            foreach (var c in new[] { new { n = 6, rows = 2 }, new { n = 7, rows = 3 } })
            {
                GridLayout grid;
                List<RectTransform> cells;
                Grid(c.n, out grid, out cells);
                grid.constraint = GridConstraint.ColumnCount;
                grid.fixedCount = 3;
                LayoutProbe.RunRebuilds();
                Assert.AreEqual(c.rows * 110f - 10f, grid.preferredHeight, "children " + c.n);
            }
        }

        [Test]
        public void ExcludedAndInactiveChildrenTakeNoPart()
        {
            GridLayout grid;
            List<RectTransform> cells;
            Grid(3, out grid, out cells);
            cells[0].gameObject.AddComponent<LayoutOverrides>().excludeFromLayout = true;
            cells[1].gameObject.SetActive(false);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(Vector2.zero, LayoutProbe.TopLeftInset(cells[2]));
            Assert.AreEqual(100f, grid.preferredWidth, "one cell");
        }
    }
}

using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Layout entries, stacks and the passes that record and answer rect requests.
    [TestFixture]
    public class GUILayoutTests
    {
        // Plain styles stretch sideways; these entries keep their size.
        static readonly GUIStyle s_Rigid = new GUIStyle { stretchWidth = false };

        static LayoutEntry Fixed(float width, float height)
        {
            return new LayoutEntry(width, width, height, height, s_Rigid);
        }

        [Test]
        public void HorizontalPlacementRoundsHalvesToEven()
        {
            var row = new LayoutStack { vertical = false };
            for (int i = 0; i < 3; ++i)
                row.Add(Fixed(10.5f, 5));
            row.MeasureX();
            row.PlaceX(0, 31.5f);
            Assert.AreEqual(new[] { 0f, 10f, 21f }, row.entries.ConvertAll(e => e.rect.x).ToArray());
            Assert.AreEqual(new[] { 10f, 10f, 10f }, row.entries.ConvertAll(e => e.rect.width).ToArray());
        }

        [Test]
        public void PlacementRoundingMatchesHalfToEvenEverywhere()
        {
            float[] values = { 0f, -0f, 0.3f, -0.3f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 2.4999998f, 10.5f, 11.5f,
                               -10.5f, 1023.75f, 8388607.5f, 16777216f, 3e15f, -3e15f, float.MaxValue,
                               float.PositiveInfinity, float.NegativeInfinity, float.NaN };
            foreach (float value in values)
            {
                float expected = (float)Math.Round(value, MidpointRounding.ToEven);
                float actual = LayoutStack.RoundToEven(value);
                Assert.AreEqual(BitConverter.DoubleToInt64Bits(expected), BitConverter.DoubleToInt64Bits(actual),
                                "rounding " + value.ToString("R"));
            }
        }

        [Test]
        public void StretchingChildrenShareTheSpareRoom()
        {
            var row = new LayoutStack { vertical = false };
            LayoutEntry fixedChild = Fixed(20, 10);
            var grow = new LayoutEntry(10, 10, 10, 10, GUIStyle.empty, new[] { GUIAutoLayout.GrowWidth(true) });
            var growMore = new LayoutEntry(10, 10, 10, 10, GUIStyle.empty, new[] { GUIAutoLayout.GrowWidth(true) });
            growMore.stretchWidth = 3;
            row.Add(fixedChild);
            row.Add(grow);
            row.Add(growMore);
            row.MeasureX();
            Assert.AreEqual(4, row.stretchCountX);
            row.PlaceX(0, 80);
            Assert.AreEqual(new Rect(0, 0, 20, 0), fixedChild.rect);
            Assert.AreEqual(20f, grow.rect.x);
            Assert.AreEqual(20f, grow.rect.width);
            Assert.AreEqual(40f, growMore.rect.x);
            Assert.AreEqual(40f, growMore.rect.width);
        }

        [Test]
        public void EmptyStyledColumnTakesItsChildrenMarginsAsItsOwn()
        {
            var margined = new GUIStyle { marginOffsets = new RectOffset(4, 4, 2, 2) };
            var column = new LayoutStack();
            column.Add(new LayoutEntry(30, 30, 10, 10, margined));
            column.Add(new LayoutEntry(50, 50, 10, 10, margined));
            column.MeasureX();
            Assert.AreEqual(50f, column.childMinWidth);
            Assert.AreEqual(4, column.stackMargin.left);
            Assert.AreEqual(50f, column.minWidth);
            column.MeasureY();
            Assert.AreEqual(10f + 2 + 10, column.minHeight);

            var padded = new GUIStyle { paddingOffsets = new RectOffset(6, 1, 0, 0) };
            var styled = new LayoutStack();
            styled.style = padded;
            styled.Add(new LayoutEntry(50, 50, 10, 10, margined));
            styled.MeasureX();
            Assert.AreEqual(50f + 6 + 4, styled.minWidth);
            styled.PlaceX(0, 100);
            Assert.AreEqual(6f, styled.entries[0].rect.x);
        }

        [Test]
        public void HintsSetSizesAndThePaddingFlags()
        {
            var stack = new LayoutStack();
            stack.ApplyHints(new[] { GUIAutoLayout.ExactHeight(40), GUIAutoLayout.WidthAtLeast(30) });
            Assert.AreEqual(40f, stack.minHeight);
            Assert.AreEqual(40f, stack.maxHeight);
            Assert.AreEqual(30f, stack.minWidth);
            Assert.IsTrue(stack.horizontalPadForced);
            Assert.IsTrue(stack.verticalPadForced);

            var entry = new LayoutEntry(50, 80, 0, 0, GUIStyle.empty, new[] { GUIAutoLayout.WidthAtMost(20) });
            Assert.AreEqual(20f, entry.minWidth);
            Assert.AreEqual(20f, entry.maxWidth);

            var bad = new LayoutHint(LayoutHint.Kind.ExactWidth, 1) ;
            Assert.Throws<InvalidCastException>(() => new LayoutEntry(0, 0, 0, 0, GUIStyle.empty, new[] { bad }));
        }

        [Test]
        public void GridEntriesSizeFromTheirCellsAndFixedHeightsHold()
        {
            var style = new GUIStyle { fixedWidth = 30, fixedHeight = 20, marginOffsets = new RectOffset(4, 4, 2, 2) };
            var grid = new GridLayoutEntry(GUIContent.Scratch(new[] { "a", "b", "c", "d", "e" }), 2, style, null);
            Assert.AreEqual(3, grid.rowCount);
            Assert.AreEqual(new[] { 30f * 2 + 4, 30f * 2 + 4, 20f * 3 + 4, 20f * 3 + 4 },
                            new[] { grid.minWidth, grid.maxWidth, grid.minHeight, grid.maxHeight });

            var wrapping = new GUIStyle { wordWrap = true };
            var fixedHeight = new WrappedTextEntry(wrapping, new GUIContent("some words to wrap"),
                                                   new[] { GUIAutoLayout.ExactHeight(33) });
            fixedHeight.PlaceX(0, 10);
            fixedHeight.MeasureY();
            Assert.AreEqual(new[] { 33f, 33f }, new[] { fixedHeight.minHeight, fixedHeight.maxHeight });
            var measured = new WrappedTextEntry(wrapping, new GUIContent("some words to wrap"), null);
            measured.PlaceX(0, 500);
            measured.MeasureY();
            float h = wrapping.MeasureHeight(new GUIContent("some words to wrap"), 500);
            Assert.AreEqual(new[] { h, h }, new[] { measured.minHeight, measured.maxHeight });
        }

        [Test]
        public void ScrollStackShowsAHorizontalBarForWideContent()
        {
            var bar = new GUIStyle { fixedHeight = 15, fixedWidth = 15 };
            var scroll = new ScrollLayoutStack { horizontalBarStyle = bar, verticalBarStyle = bar };
            scroll.Add(Fixed(300, 20));
            scroll.MeasureX();
            Assert.AreEqual(32f, scroll.minWidth);
            scroll.PlaceX(0, 100);
            Assert.IsTrue(scroll.showsHorizontalBar);
            Assert.AreEqual(300f, scroll.viewWidth);
            Assert.AreEqual(100f, scroll.rect.width);
            scroll.MeasureY();
            Assert.AreEqual(20f + 15, scroll.maxHeight);
        }

        // A stack reads its style once per layout run; a change between passes shows in the next one, and stacks
        // measured and placed outside a layout pass read the style at every call.
        [Test]
        public void StackStyleChangesShowInTheNextLayoutPass()
        {
            var style = new GUIStyle { stretchWidth = false, paddingOffsets = new RectOffset(5, 5, 5, 5) };
            Rect seen = default(Rect);
            Action gui = () =>
            {
                GUIAutoLayout.BeginColumn(style);
                seen = GUILayoutUtility.ReserveRect(30, 10, s_Rigid, null);
                GUIAutoLayout.EndColumn();
            };
            var steps = new[]
            {
                new { change = (Action)(() => { }), child = new Rect(5, 5, 30, 10), column = new Rect(0, 0, 40, 20) },
                new { change = (Action)(() => style.paddingOffsets = new RectOffset(9, 2, 7, 1)),
                      child = new Rect(9, 7, 30, 10), column = new Rect(0, 0, 41, 18) },
                new { change = (Action)(() => style.fixedWidth = 80), child = new Rect(9, 7, 30, 10),
                      column = new Rect(0, 0, 80, 18) },
                new { change = (Action)(() => style.fixedHeight = 50), child = new Rect(9, 7, 30, 10),
                      column = new Rect(0, 0, 80, 50) },
            };
            foreach (var step in steps)
            {
                step.change();
                GUITestPass.LayoutThen(EventType.RepaintPass, Vector2.zero, gui);
                LayoutEntry column = GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top.entries[0];
                Assert.AreEqual(step.child, seen, "child after " + step.column);
                Assert.AreEqual(step.column, column.rect, "column");
            }

            var direct = new LayoutStack { style = new GUIStyle { paddingOffsets = new RectOffset(3, 3, 0, 0) } };
            direct.Add(Fixed(10, 10));
            direct.MeasureX();
            Assert.AreEqual(16f, direct.minWidth);
            direct.style.paddingOffsets = new RectOffset(6, 6, 0, 0);
            direct.MeasureX();
            Assert.AreEqual(22f, direct.minWidth);
        }

        // A layout pass asking for what the last laid-out tree asked keeps that tree; a change that measures or
        // places anything differently is laid out as a fresh tree would be.
        [Test]
        public void AKeptTreeHoldsOnlyWhileTheRequestsAreTheSame()
        {
            Font font = GUIProbe.SystemTestFont();
            Assert.IsNotNull(font, "no sans-serif face among the system fonts");
            var wrapping = new GUIStyle { wordWrap = true, paddingOffsets = new RectOffset(2, 2, 2, 2) };
            var bar = new GUIStyle { fixedWidth = 12, fixedHeight = 12 };
            string text = "some words to wrap";
            float width = 40, height = 60;
            Vector2 scroll = Vector2.zero;
            var seen = new List<Rect>();
            Action gui = () =>
            {
                scroll = GUIAutoLayout.BeginScrollRegion(scroll, false, false, bar, bar, GUIStyle.empty,
                                                         GUIAutoLayout.ExactWidth(120), GUIAutoLayout.ExactHeight(height));
                for (int row = 0; row < 4; ++row)
                {
                    GUIAutoLayout.BeginRow();
                    seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch(text), wrapping, null));
                    seen.Add(GUILayoutUtility.ReserveRect(width, 10, s_Rigid, null));
                    GUIAutoLayout.EndRow();
                }
                GUIAutoLayout.EndScrollRegion();
            };
            Func<List<Rect>> frame = () =>
            {
                GUITestPass.Run(EventType.LayoutPass, Vector2.zero, gui);
                seen.Clear();
                GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
                var region = (ScrollLayoutStack)GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top.entries[0];
                var rects = new List<Rect>(seen) { region.rect, new Rect(0, 0, region.viewWidth, region.viewHeight) };
                seen.Clear();
                return rects;
            };
            var steps = new[]
            {
                new { name = "text", change = (Action)(() => text = "other words, and more of them, to wrap"),
                      undo = (Action)(() => text = "some words to wrap") },
                new { name = "plain size", change = (Action)(() => width = 70), undo = (Action)(() => width = 40) },
                new { name = "region height", change = (Action)(() => height = 300), undo = (Action)(() => height = 60) },
                new { name = "bottom padding", change = (Action)(() => wrapping.paddingOffsets = new RectOffset(2, 2, 2, 9)),
                      undo = (Action)(() => wrapping.paddingOffsets = new RectOffset(2, 2, 2, 2)) },
                new { name = "bar width", change = (Action)(() => bar.fixedWidth = 30),
                      undo = (Action)(() => bar.fixedWidth = 12) },
            };
            GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
            frame();
            List<Rect> before = frame();
            LayoutStack kept = GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top;
            CollectionAssert.AreEqual(before, frame(), "unchanged");
            Assert.AreSame(kept, GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top, "the tree is kept");
            foreach (var step in steps)
            {
                step.change();
                List<Rect> changed = frame();
                GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
                CollectionAssert.AreEqual(frame(), changed, step.name);
                CollectionAssert.AreNotEqual(before, changed, step.name + " changes the layout");
                step.undo();
                frame();
                CollectionAssert.AreEqual(before, frame(), step.name + " undone");
            }
            GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
        }

        static void CollectEntries(LayoutStack stack, List<LayoutEntry> into)
        {
            for (int i = 0; i < stack.entries.Count; ++i)
            {
                LayoutEntry entry = stack.entries[i];
                into.Add(entry);
                var inner = entry as LayoutStack;
                if (inner != null)
                    CollectEntries(inner, into);
            }
        }

        // A layout pass and a repaint pass of gui, which notes its rects in seen: the repaint's rects.
        static List<Rect> Frame(Action gui, List<Rect> seen)
        {
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, gui);
            seen.Clear();
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            var rects = new List<Rect>(seen);
            seen.Clear();
            return rects;
        }

        // A layout pass whose tree differs from the kept one takes over the kept entries that asked for the same:
        // the new tree is laid out as a fresh one would be, holds no entry twice, and the kept tree's other
        // entries are let go.
        [Test]
        public void ARedoneLayoutTakesOverOnlyTheEntriesThatAskedTheSame()
        {
            Font font = GUIProbe.SystemTestFont();
            Assert.IsNotNull(font, "no sans-serif face among the system fonts");
            var padded = new GUIStyle { stretchWidth = false, paddingOffsets = new RectOffset(3, 3, 1, 1) };
            var wrapping = new GUIStyle { wordWrap = true, paddingOffsets = new RectOffset(2, 2, 2, 2) };
            var captions = new[] { "first", "second", "third", "fourth" };
            var seen = new List<Rect>();
            Action gui = () =>
            {
                for (int row = 0; row < captions.Length; ++row)
                {
                    GUIAutoLayout.BeginRow();
                    seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch(captions[row]), padded, null));
                    seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch("same"), padded, null));
                    seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch(captions[row] + " wrapped"), wrapping, null));
                    GUIAutoLayout.EndRow();
                }
            };
            Func<List<Rect>> frame = () => Frame(gui, seen);
            Func<List<LayoutEntry>> entries = () =>
            {
                var all = new List<LayoutEntry>();
                CollectEntries(GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top, all);
                Assert.AreEqual(all.Count, new HashSet<LayoutEntry>(all).Count, "an entry held twice");
                return all;
            };
            // Each case: the rows whose captions change (-1: the plain requests' style).
            var cases = new[] { new[] { 0 }, new[] { 2 }, new[] { 3 }, new[] { 1, 2 }, new[] { -1 } };
            GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
            frame();
            List<Rect> before = frame();
            foreach (int[] changed in cases)
            {
                string name = "rows " + string.Join(",", Array.ConvertAll(changed, r => r.ToString()));
                List<LayoutEntry> keptEntries = entries();
                foreach (int row in changed)
                {
                    if (row >= 0)
                        captions[row] = "a much longer caption";
                    else
                        padded.paddingOffsets = new RectOffset(6, 6, 2, 2);
                }
                List<Rect> after = frame();
                List<LayoutEntry> redone = entries();
                bool styleChanged = Array.IndexOf(changed, -1) >= 0;
                for (int row = 0; row < captions.Length; ++row)
                {
                    // A row is a stack, then its three requests.
                    bool captionChanged = Array.IndexOf(changed, row) >= 0;
                    int at = row * 4 + 1;
                    var expected = new[] { !captionChanged && !styleChanged, !styleChanged, !captionChanged };
                    for (int i = 0; i < 3; ++i)
                        Assert.AreEqual(expected[i], ReferenceEquals(keptEntries[at + i], redone[at + i]),
                                        name + ": row " + row + ", request " + i + " taken over");
                }
                GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
                CollectionAssert.AreEqual(frame(), after, name + " as a fresh tree lays it out");
                CollectionAssert.AreNotEqual(before, after, name + " changes the layout");
                captions = new[] { "first", "second", "third", "fourth" };
                padded.paddingOffsets = new RectOffset(3, 3, 1, 1);
                frame();
                entries();
                // Made again from spare entries: none of them is still held by the tree.
                GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
                frame();
                frame();
                entries();
                CollectionAssert.AreEqual(before, frame(), name + " undone");
            }
            GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
        }

        // A request the kept tree's entry was measured for is taken over unmeasured: it must be laid out as measuring
        // it again would lay it out. Each input of the measure changed in place between two frames (the same style
        // and caption objects, the writers no count is told about) lays out as a fresh tree does.
        [Test]
        public void ARequestIsMeasuredAgainWhenAnInputOfItsMeasureChangedInPlace()
        {
            Assert.IsNotNull(GUIProbe.SystemTestFont(), "no sans-serif face among the system fonts");
            Assert.IsTrue(MeasuredStyle.watched, "the style record's words are not where the layout reads them");
            var plain = new GUIStyle { stretchWidth = false, paddingOffsets = new RectOffset(3, 3, 1, 1) };
            var wrapping = new GUIStyle { wordWrap = true, paddingOffsets = new RectOffset(2, 2, 2, 2) };
            string caption = "Caption";
            var seen = new List<Rect>();
            Action gui = () =>
            {
                GUIAutoLayout.BeginRow();
                seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch(caption), plain, null));
                seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch(caption), wrapping, null));
                seen.Add(GUILayoutUtility.ReserveRect(GUIContent.Scratch("after"), plain, null));
                GUIAutoLayout.EndRow();
            };
            Func<List<Rect>> frame = () => Frame(gui, seen);
            // A font of wide square glyphs for every letter: it lays the captions out wider than the system face.
            Func<Font> wide = () =>
            {
                var glyphs = new CharacterInfo[128];
                for (int i = 0; i < glyphs.Length; ++i)
                    glyphs[i] = new CharacterInfo { index = i, vert = new Rect(0, 0, 30, -30), width = 30 };
                return new Font { characterInfo = glyphs };
            };
            // The default font comes from the skin each pass activates.
            GUISkin skin = GUIUtility.DefaultSkinForMode();
            Font skinFont = skin.font, other = null;
            // Each case: its name, what it sets up first (or null), the change, its undoing, whether the rects move.
            var cases = new[]
            {
                Tuple.Create("a caption of the same length", (Action)null, (Action)(() => caption = "CAPTION"),
                             (Action)(() => caption = "Caption"), true),
                Tuple.Create("the padding through the style's view", (Action)null,
                             (Action)(() => plain.paddingOffsets.left = 12), (Action)(() => plain.paddingOffsets.left = 3),
                             true),
                Tuple.Create("the margin through the style's view", (Action)null,
                             (Action)(() => plain.marginOffsets.left = 9), (Action)(() => plain.marginOffsets.left = 0),
                             true),
                Tuple.Create("a fixed width", (Action)null, (Action)(() => plain.fixedWidth = 150),
                             (Action)(() => plain.fixedWidth = 0), true),
                Tuple.Create("a fixed height", (Action)null, (Action)(() => plain.fixedHeight = 40),
                             (Action)(() => plain.fixedHeight = 0), true),
                Tuple.Create("stretching", (Action)null, (Action)(() => plain.stretchWidth = true),
                             (Action)(() => plain.stretchWidth = false), false),
                Tuple.Create("word wrap", (Action)null, (Action)(() => plain.wordWrap = true),
                             (Action)(() => plain.wordWrap = false), false),
                Tuple.Create("the font style", (Action)null, (Action)(() => plain.fontStyle = FontStyle.Bold),
                             (Action)(() => plain.fontStyle = FontStyle.Normal), false),
                Tuple.Create("another default font", (Action)null, (Action)(() => skin.font = other = wide()),
                             (Action)(() => skin.font = skinFont), true),
                Tuple.Create("the default font destroyed", (Action)(() => skin.font = other = wide()),
                             (Action)(() => Object.DestroyImmediate(other)), (Action)(() => skin.font = skinFont), true),
            };
            foreach (var c in cases)
            {
                GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
                if (c.Item2 != null)
                    c.Item2();
                frame();
                List<Rect> before = frame();
                c.Item3();
                List<Rect> after = frame();
                GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
                CollectionAssert.AreEqual(frame(), after, c.Item1 + ": as a fresh tree lays it out");
                if (c.Item5)
                    CollectionAssert.AreNotEqual(before, after, c.Item1 + " changes the layout");
                c.Item4();
            }
            GUILayoutUtility.behaviourCaches.Remove(GUITestPass.kInstanceID);
        }

        [Test]
        public void LaterPassesGetTheLayoutPassRectsInOrder()
        {
            var seen = new List<Rect>();
            Action gui = () =>
            {
                seen.Add(GUILayoutUtility.ReserveRect(100, 20, s_Rigid, null));
                GUIAutoLayout.BeginRow();
                seen.Add(GUILayoutUtility.ReserveRect(30, 10, s_Rigid, null));
                GUIAutoLayout.Gap(5);
                seen.Add(GUILayoutUtility.ReserveRect(40, 10, s_Rigid, null));
                GUIAutoLayout.EndRow();
                seen.Add(GUILayoutUtility.ReserveRect(50, 30, s_Rigid, null));
            };
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, gui);
            Assert.IsTrue(seen.TrueForAll(r => r == GUILayoutUtility.placeholderRect));
            seen.Clear();
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            Assert.AreEqual(new Rect(0, 0, 100, 20), seen[0]);
            Assert.AreEqual(new Rect(0, 20, 30, 10), seen[1]);
            Assert.AreEqual(new Rect(35, 20, 40, 10), seen[2]);
            Assert.AreEqual(new Rect(0, 30, 50, 30), seen[3]);
            var again = new List<Rect>(seen);
            seen.Clear();
            GUITestPass.LayoutThen(EventType.ButtonPress, new Vector2(500, 500), gui);
            CollectionAssert.AreEqual(again, seen.GetRange(4, 4));

            // One request more than the layout pass recorded.
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, gui);
            var error = Assert.Throws<ArgumentException>(() => GUITestPass.Run(EventType.RepaintPass, Vector2.zero, () =>
            {
                gui();
                GUILayoutUtility.ReserveRect(1, 1);
            }));
            StringAssert.Contains("only 3 controls", error.Message);
        }

        [Test]
        public void ConsumedEventsAnswerThePlaceholder()
        {
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, () => GUILayoutUtility.ReserveRect(20, 30));
            LayoutEntry entry = GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top.entries[0];
            Assert.AreEqual(new[] { 20f, 20f, 30f, 30f }, new[] { entry.minWidth, entry.maxWidth, entry.minHeight, entry.maxHeight });
            Assert.AreSame(GUIStyle.empty, entry.style);
            Rect seen = default(Rect);
            GUITestPass.Run(EventType.Consumed, Vector2.zero, () => seen = GUILayoutUtility.ReserveRect(20, 30));
            Assert.AreEqual(new Rect(0, 0, 1, 1), seen);
        }

        [Test]
        public void GapsAndFillers()
        {
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, () =>
            {
                GUIAutoLayout.Gap(10);
                GUIAutoLayout.BeginRow();
                GUIAutoLayout.Gap(10);
                GUIAutoLayout.Filler();
                GUILayoutUtility.ReserveRect(20, 20, s_Rigid, null);
                GUIAutoLayout.Filler();
                GUIAutoLayout.EndRow();
            });
            LayoutStack top = GUILayoutUtility.behaviourCaches[GUITestPass.kInstanceID].top;
            LayoutEntry gap = top.entries[0];
            Assert.AreEqual(new[] { 0f, 10f }, new[] { gap.maxWidth, gap.maxHeight });
            var row = (LayoutStack)top.entries[1];
            Assert.AreEqual(new[] { 10f, 0f }, new[] { row.entries[0].maxWidth, row.entries[0].maxHeight });
            Assert.AreEqual(10000, row.entries[1].stretchWidth);
            row.MeasureX();
            row.PlaceX(0, 230);
            Assert.AreEqual(new Rect(110, 0, 20, 0), new Rect(row.entries[2].rect.x, 0, row.entries[2].rect.width, 0));
            Assert.AreSame(GUILayoutUtility.gapStyle, gap.style);
            GUILayoutUtility.gapStyle.stretchWidth = true;
            Assert.IsFalse(GUILayoutUtility.gapStyle.stretchWidth);
        }
    }
}

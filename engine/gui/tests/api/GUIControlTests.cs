using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The GUI class's controls run through passes made by the tests.
    [TestFixture]
    public class GUIControlTests
    {
        DateTime m_Now = new DateTime(2030, 1, 1);

        [SetUp]
        public void SetUp()
        {
            GUIProbe.ResetGUIList();
            GUIUtility.hotControlID = 0;
            GUI.clock = () => m_Now;
        }

        [TearDown]
        public void TearDown()
        {
            GUIUtility.hotControlID = 0;
            GUI.clock = () => DateTime.Now;
            Event.active = null;
        }

        static GUIStyle Plain()
        {
            return new GUIStyle { stretchWidth = false };
        }

        [Test]
        public void ButtonGridSelectsTheCellUnderAndNearestThePointer()
        {
            var contents = GUIContent.Scratch(new[] { "a", "b", "c", "d", "e" });
            GUIStyle style = Plain();
            var rect = new Rect(0, 0, 200, 60);
            int selected = 0;
            Action gui = () => selected = GUI.ButtonGrid(rect, selected, contents, 2, style);

            GUITestPass.Run(EventType.ButtonPress, new Vector2(150, 30), gui);
            Assert.AreNotEqual(0, GUIUtility.hotControlID);
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(150, 30), gui);
            Assert.AreEqual(3, selected);
            Assert.AreEqual(0, GUIUtility.hotControlID);

            // Released away from the grid: the nearest cell.
            GUITestPass.Run(EventType.ButtonPress, new Vector2(10, 50), gui);
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(10, 500), gui);
            Assert.AreEqual(4, selected);

            Rect[] cells = GUI.GridCellRects(rect, 5, 2, 100, 20, style, style, style, style, false);
            Assert.AreEqual(new Rect(0, 40, 100, 20), cells[4]);
            Assert.AreEqual(0, GUI.GridCellAtPointer(new[] { new Rect(0, 0, 10, 10), new Rect(20, 0, 10, 10) },
                                                     new Vector2(15, 5), true));
            Assert.AreEqual(-1, GUI.GridCellAtPointer(cells, new Vector2(500, 5), false));
        }

        [Test]
        public void ButtonStripSelectsAndIgnoresBadInput()
        {
            var style = new GUIStyle { name = "strip", stretchWidth = false };
            int selected = 0;
            Action gui = () => selected = GUI.ButtonStrip(new Rect(0, 0, 90, 20), selected, new[] { "x", "y", "z" }, style);
            GUITestPass.Run(EventType.ButtonPress, new Vector2(45, 10), gui);
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(46, 11), gui);
            Assert.AreEqual(1, selected);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(46, 11), gui);

            int result = -1;
            int warnings = GUITestPass.CountLogs(LogType.Warning, () => GUITestPass.Run(EventType.RepaintPass, Vector2.zero,
                () => result = GUI.ButtonGrid(new Rect(0, 0, 10, 10), 2, new[] { "a" }, 0, style)));
            Assert.AreEqual(1, warnings);
            Assert.AreEqual(2, result);
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero,
                () => result = GUI.ButtonGrid(new Rect(0, 0, 10, 10), 7, new string[0], 2, style));
            Assert.AreEqual(7, result);
        }

        [Test]
        public void ThinThumbsAreHitWithinTwelvePixels()
        {
            var trough = new GUIStyle();
            var thumb = new GUIStyle { fixedWidth = 4 };
            var driver = new SliderDriver(new Rect(0, 0, 104, 20), 50, 0, 0, 100, trough, thumb, true, 1);
            Rect visible = driver.ThumbRect();
            Assert.AreEqual(new Rect(50, 0, 4, 20), visible);
            Rect hit = driver.ThumbHitRect();
            Assert.AreEqual(12f, hit.width);
            Assert.AreEqual(visible.center.x, hit.center.x, 1e-4);
            Assert.AreEqual(20f, hit.height);

            // A press 3 px left of the thin thumb drags it instead of jumping.
            float value = 50;
            Action gui = () => value = GUI.SliderHorizontal(new Rect(0, 0, 104, 20), value, 0, 100, trough, thumb);
            GUITestPass.Run(EventType.ButtonPress, new Vector2(47, 10), gui);
            Assert.AreEqual(50f, value);
            GUITestPass.Run(EventType.PointerDragged, new Vector2(57, 10), gui);
            Assert.AreEqual(60f, value, 1e-4);
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(57, 10), gui);
            Assert.AreEqual(0, GUIUtility.hotControlID);
        }

        [Test]
        public void TroughPressPagesThenRepeatsAfter250ThenEvery30Milliseconds()
        {
            var trough = new GUIStyle();
            var thumb = new GUIStyle();
            var button = new GUIStyle { fixedWidth = 15 };
            float value = 0;
            Action gui = () => value = GUI.RunScrollbar(new Rect(0, 0, 200, 15), value, 20, 0, 100, trough, thumb,
                                                         button, button, true);
            var pointer = new Vector2(150, 5);
            GUITestPass.Run(EventType.ButtonPress, pointer, gui);
            Assert.AreEqual(18f, value, 1e-4, "0.9 × size towards the pointer");

            var steps = new[] { new { ms = 100, value = 18f }, new { ms = 250, value = 36f }, new { ms = 270, value = 36f },
                                new { ms = 280, value = 54f }, new { ms = 281, value = 54f } };
            DateTime pressed = m_Now;
            foreach (var step in steps)
            {
                m_Now = pressed.AddMilliseconds(step.ms);
                GUITestPass.Run(EventType.RepaintPass, pointer, gui);
                Assert.AreEqual(step.value, value, 1e-4, step.ms + " ms");
            }
            GUITestPass.Run(EventType.ButtonRelease, pointer, gui);
            Assert.AreEqual(0, GUIUtility.hotControlID);
        }

        // A styled scrollbar's thumb and arrows are the skin's styles named after its trough: what it finds follows
        // the trough's current name and the skin's current styles from one pass to the next (a missing one warns).
        [Test]
        public void StyledScrollbarPartsFollowTheTroughsNameAndTheSkinsStyles()
        {
            var skin = ScriptableObject.CreateInstance<GUISkin>();
            Func<string, GUIStyle> part = name => new GUIStyle { name = name, fixedHeight = 10 };
            GUIStyle[] all = { part("barthumb"), part("barupbutton"), part("bardownbutton") };
            GUIStyle[] noDown = { all[0], all[1] };
            GUIStyle[] umlaut = { part("bärthumb"), part("bärupbutton"), part("bärdownbutton") };
            var trough = new GUIStyle { name = "bar" };
            Action gui = () =>
            {
                GUI.currentSkin = skin;
                GUI.ScrollbarVertical(new Rect(0, 0, 15, 100), 0, 10, 0, 100, trough);
            };
            var steps = new[]
            {
                new { change = (Action)(() => skin.customStyles = all), warnings = 0 },
                new { change = (Action)(() => trough.name = "other"), warnings = 3 },
                new { change = (Action)(() => trough.name = "bar"), warnings = 0 },
                new { change = (Action)(() => skin.customStyles = noDown), warnings = 1 },
                new { change = (Action)(() => skin.customStyles = all), warnings = 0 },
                new { change = (Action)(() => trough = new GUIStyle { name = "BAR" }), warnings = 0 },
                new { change = (Action)(() => trough.name = "bär"), warnings = 3 },
                new { change = (Action)(() => skin.customStyles = umlaut), warnings = 0 },
                new { change = (Action)(() => trough.name = "bar"), warnings = 3 },
            };
            try
            {
                foreach (var step in steps)
                {
                    step.change();
                    foreach (EventType type in new[] { EventType.RepaintPass, EventType.RepaintPass, EventType.ButtonPress })
                    {
                        int warnings = GUITestPass.CountLogs(LogType.Warning,
                                                             () => GUITestPass.Run(type, new Vector2(500, 500), gui));
                        Assert.AreEqual(step.warnings, warnings, trough.name + " " + type);
                    }
                }
            }
            finally
            {
                Object.DestroyImmediate(skin);
            }
        }

        [Test]
        public void ArrowButtonsStepAndRestartAfterARelease()
        {
            var plain = new GUIStyle();
            var button = new GUIStyle { fixedWidth = 15 };
            float value = 50;
            // Reversed: the first arrow increases the value.
            Action gui = () => value = GUI.RunScrollbar(new Rect(0, 0, 200, 15), value, 10, 100, 0, plain, plain,
                                                         button, button, true);
            GUITestPass.Run(EventType.ButtonPress, new Vector2(5, 5), gui);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(5, 5), gui);
            Assert.AreEqual(60f, value, 1e-4);
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(5, 5), gui);
            Assert.AreEqual(0, GUI.scrollerControlID);
            value = 95;
            GUITestPass.Run(EventType.ButtonPress, new Vector2(5, 5), gui);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(5, 5), gui);
            Assert.AreEqual(90f, value, 1e-4, "limited to [end, start - size]");
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(5, 5), gui);
        }

        [Test]
        public void ScrollWheelMovesTheAreaTwentyPixelsPerStep()
        {
            Vector2 offset = Vector2.zero;
            Action gui = () =>
            {
                offset = GUI.OpenScrollArea(new Rect(0, 0, 100, 100), offset, new Rect(0, 0, 50, 300));
                GUI.CloseScrollArea();
            };
            Event wheel = GUITestPass.Run(EventType.WheelScrolled, new Vector2(50, 50), new Vector2(0, 2), gui);
            Assert.AreEqual(EventType.Consumed, wheel.rawType);
            Assert.AreEqual(Vector2.zero, offset, "the script sees it at the next open");
            GUITestPass.Run(EventType.RepaintPass, new Vector2(50, 50), gui);
            Assert.AreEqual(new Vector2(0, 40), offset);
            GUITestPass.Run(EventType.WheelScrolled, new Vector2(50, 50), new Vector2(0, 100), gui);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(50, 50), gui);
            Assert.AreEqual(new Vector2(0, 200), offset, "clamped to the view");
            GUITestPass.Run(EventType.WheelScrolled, new Vector2(500, 50), new Vector2(0, -5), gui);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(50, 50), gui);
            Assert.AreEqual(new Vector2(0, 200), offset, "outside the area nothing moves");
        }

        [Test]
        public void ScrollAreaTakesSixIDsAfterItsOwnInEveryPassButAConsumedOne()
        {
            var view = new Rect(0, 0, 50, 300);
            var nextIDs = new List<int>();
            int probeHint = "after the area".GetHashCode();
            Action gui = () =>
            {
                GUI.OpenScrollArea(new Rect(0, 0, 100, 100), Vector2.zero, view);
                GUI.CloseScrollArea();
                nextIDs.Add(GUIUtility.GetControlID(probeHint, FocusType.Passive));
            };
            int first = GUIUtility.GetPermanentControlID();
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, gui);
            Assert.AreEqual(first + 8, nextIDs[0], "area, six bar IDs, then the next control");
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            view = new Rect(0, 0, 10, 10);
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, gui);
            GUITestPass.Run(EventType.ButtonPress, new Vector2(500, 500), gui);
            CollectionAssert.AreEqual(new[] { nextIDs[0], nextIDs[0], nextIDs[0], nextIDs[0] }, nextIDs);

            GUITestPass.Run(EventType.Consumed, Vector2.zero, gui);
            Assert.AreEqual(-1, nextIDs[4]);
        }

        [Test]
        public void SmallViewsResetTheOffsetUnlessTheBarsAreOff()
        {
            Vector2 offset = new Vector2(30, 30);
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, () =>
            {
                offset = GUI.OpenScrollArea(new Rect(0, 0, 100, 100), offset, new Rect(0, 0, 50, 50));
                GUI.CloseScrollArea();
            });
            Assert.AreEqual(Vector2.zero, offset);
            offset = new Vector2(30, 300);
            GUITestPass.Run(EventType.RepaintPass, Vector2.zero, () =>
            {
                offset = GUI.OpenScrollArea(new Rect(0, 0, 100, 100), offset, new Rect(0, 0, 150, 250), GUIStyle.empty,
                                            GUIStyle.empty);
                GUI.CloseScrollArea();
            });
            Assert.AreEqual(new Vector2(30, 150), offset);
        }

        [Test]
        public void RevealingRects()
        {
            var state = new ScrollAreaState
            {
                visibleRect = new Rect(0, 0, 100, 100),
                viewRect = new Rect(0, 0, 100, 400),
            };
            Assert.IsFalse(state.RevealStep(new Rect(10, 10, 20, 20), float.PositiveInfinity));
            Assert.AreEqual(new Vector2(0, 150), state.RevealOffset(new Rect(0, 200, 50, 50)));
            Assert.IsTrue(state.RevealStep(new Rect(0, 200, 50, 50), 10));
            Assert.AreEqual(new Vector2(0, 10), state.scrollOffset);
            Assert.IsTrue(state.applyPending);
            state.Reveal(new Rect(0, 390, 10, 100));
            Assert.AreEqual(new Vector2(0, 300), state.scrollOffset);
        }

        [Test]
        public void HoldButtonIsTrueWhileHeldOverIt()
        {
            var rect = new Rect(0, 0, 50, 20);
            var style = new GUIStyle();
            bool held = false;
            Action gui = () => held = GUI.HoldButton(rect, GUIContent.none, style);
            GUITestPass.Run(EventType.ButtonPress, new Vector2(10, 10), gui);
            Assert.IsFalse(held);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(10, 10), gui);
            Assert.IsTrue(held);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(100, 10), gui);
            Assert.IsFalse(held);
            GUITestPass.Run(EventType.RepaintPass, new Vector2(12, 10), gui);
            Assert.IsTrue(held);
            GUITestPass.Run(EventType.ButtonRelease, new Vector2(100, 10), gui);
            Assert.IsFalse(held);
            Assert.AreEqual(0, GUIUtility.hotControlID);
        }

        [Test]
        public void GroupsShiftCoordinatesAndMarkTheMouseUsed()
        {
            Vector2 inside = Vector2.zero;
            GUIUtility.mouseUsed = false;
            GUITestPass.Run(EventType.PointerMoved, new Vector2(30, 40), () =>
            {
                GUI.OpenGroup(new Rect(10, 20, 100, 100));
                inside = Event.active.pointerPosition;
                GUI.CloseGroup();
            });
            Assert.AreEqual(new Vector2(20, 20), inside);
            Assert.IsFalse(GUIUtility.mouseUsed);
            GUITestPass.Run(EventType.PointerMoved, new Vector2(30, 40), () =>
            {
                GUI.OpenGroup(new Rect(10, 20, 100, 100), "titled");
                GUI.CloseGroup();
            });
            Assert.IsTrue(GUIUtility.mouseUsed);
            GUIUtility.mouseUsed = false;
        }

        [Test]
        public void WindowsRunWithTheirSkinAndAForcedLayoutSize()
        {
            var windowSkin = ScriptableObject.CreateInstance<GUISkin>();
            GUISkin during = null, after = null;
            LayoutStack windowTop = null;
            float[] sizes = null;
            GUI.WindowFunction body = id =>
            {
                during = GUI.currentSkin;
                windowTop = GUILayoutUtility.activeCache.top;
                sizes = new[] { windowTop.minWidth, windowTop.maxWidth, windowTop.minHeight, windowTop.maxHeight };
            };
            GUITestPass.Run(EventType.LayoutPass, Vector2.zero, () =>
            {
                GUI.CallWindowDelegate(body, 77, windowSkin, 1, 120, 80, new GUIStyle());
                after = GUI.currentSkin;
            });
            Assert.AreSame(windowSkin, during);
            Assert.AreNotSame(windowSkin, after);
            Assert.AreEqual(77, windowTop.windowID);
            Assert.AreEqual(new[] { 120f, 120f, 80f, 80f }, sizes);
            Object.DestroyImmediate(windowSkin);
        }
    }
}

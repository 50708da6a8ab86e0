using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Text labels: settings, dirty marks, scaled generation, layout sizes and font-rebuild tracking.
    [TestFixture]
    public class TextLabelTests
    {
        static Font s_Font;
        static Font s_OtherFont;
        GameObject m_Root;
        Canvas m_Canvas;

        static Font DynamicFont(ref Font slot, int size)
        {
            if (slot == null)
                slot = UIProbe.NewDynamicFont("DejaVuSans.ttf", size);
            if (slot == null)
                Assert.Fail("DejaVuSans.ttf is not installed (tools/setup-deps installs it)");
            return slot;
        }

        [SetUp]
        public void SetUp()
        {
            m_Root = UIProbe.NewUIObject("canvas", null);
            m_Canvas = m_Root.AddComponent<Canvas>();
            m_Canvas.renderMode = RenderMode.Overlay;
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(m_Root);
        }

        TextLabel NewLabel(out VertexSpy spy, Font font = null)
        {
            GameObject o = UIProbe.NewUIObject("label", m_Root.transform);
            o.AddComponent<CanvasRenderer>();
            var label = o.AddComponent<TextLabel>();
            spy = o.AddComponent<VertexSpy>();
            label.rectTransform.sizeDelta = new Vector2(160, 40);
            label.font = font;
            return label;
        }

        static int CallbackCount(Font font)
        {
            FieldInfo field = typeof(Font).GetField("m_FontTextureRebuildCallback", BindingFlags.NonPublic | BindingFlags.Instance);
            var callback = (Delegate)field.GetValue(font);
            return callback == null ? 0 : callback.GetInvocationList().Length;
        }

        [Test]
        public void DefaultsAndLoadedSizes()
        {
            VertexSpy spy;
            TextLabel label = NewLabel(out spy);
            Assert.AreEqual(14, label.size);
            Assert.AreEqual(10, label.autoFitMinSize);
            Assert.AreEqual(40, label.autoFitMaxSize);
            Assert.IsTrue(label.allowMarkup);
            Assert.AreEqual(1f, label.lineSpacing);
            Assert.AreEqual(TextAnchor.UpperLeft, label.anchor);
            Assert.AreEqual(0, label.widthOverflow + label.heightOverflow);
            Assert.AreEqual("", label.text);

            TextFontSettings loaded = TextFontSettings.defaults;
            loaded.size = -5;
            loaded.autoFitMinSize = 500;
            loaded.autoFitMaxSize = 20;
            loaded.OnAfterDeserialize();
            Assert.AreEqual(0, loaded.size);
            Assert.AreEqual(300, loaded.autoFitMinSize, "a minimum above the maximum stays");
            Assert.AreEqual(20, loaded.autoFitMaxSize);
        }

        [Test]
        public void OnlyRealChangesMarkAndAnEmptiedTextMarksOnlyVertices()
        {
            VertexSpy spy;
            TextLabel label = NewLabel(out spy, DynamicFont(ref s_Font, 16));
            label.text = "Hi";
            LayoutProbe.RunRebuilds();
            int vertexMarks = 0, layoutMarks = 0;
            label.AddVerticesDirtyListener(() => ++vertexMarks);
            label.AddLayoutDirtyListener(() => ++layoutMarks);

            label.text = "Hi";
            label.size = 14;
            label.lineSpacing = 1f;
            label.anchor = TextAnchor.UpperLeft;
            label.font = label.font;
            Assert.AreEqual(0, vertexMarks + layoutMarks, "same values");

            label.size = 20;
            Assert.AreEqual(1, vertexMarks);
            Assert.AreEqual(1, layoutMarks);

            label.text = "";
            Assert.AreEqual(2, vertexMarks);
            Assert.AreEqual(1, layoutMarks, "emptying marks the vertices only");
            label.text = null;
            Assert.AreEqual(2, vertexMarks, "already empty");
        }

        [Test]
        public void ACanvasScaleGeneratesLargerAndDividesTheVertices()
        {
            VertexSpy spy;
            TextLabel label = NewLabel(out spy, DynamicFont(ref s_Font, 16));
            m_Canvas.scaleFactor = 2;
            label.text = "Scale";
            Assert.AreEqual(2f, label.pixelScale);
            TextLayoutSettings settings = label.BuildGenerationSettings(new Vector2(160, 40));
            Assert.AreEqual(28, settings.fontSize);
            Assert.AreEqual(20, settings.bestFitMinSize);
            Assert.AreEqual(80, settings.bestFitMaxSize);
            Assert.AreEqual(320.0001f, settings.extents.x, 1e-4f);

            LayoutProbe.RunRebuilds();
            IList<UIVertex> generated = label.drawGenerator.vertices;
            Assert.Greater(spy.seen.Count, 4);
            Assert.AreEqual(generated.Count, spy.seen.Count);
            for (int i = 0; i < generated.Count; ++i)
                Assert.AreEqual(generated[i].position * 0.5f, spy.seen[i].position, "vertex " + i);
        }

        [Test]
        public void WithoutAFontNothingIsGenerated()
        {
            VertexSpy spy;
            TextLabel label = NewLabel(out spy);
            label.text = "nothing";
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(0, spy.calls, "the renderer keeps what it had");
            Assert.AreEqual(1f, label.pixelScale);
        }

        [Test]
        public void AnchorPivots()
        {
            var expected = new[]
            {
                new Vector2(0, 1), new Vector2(0.5f, 1), new Vector2(1, 1), new Vector2(0, 0.5f), new Vector2(0.5f, 0.5f),
                new Vector2(1, 0.5f), new Vector2(0, 0), new Vector2(0.5f, 0), new Vector2(1, 0),
            };
            for (int i = 0; i < expected.Length; ++i)
                Assert.AreEqual(expected[i], TextLabel.AnchorToPivot((TextAnchor)i), "anchor " + i);
            Assert.AreEqual(Vector2.zero, TextLabel.AnchorToPivot((TextAnchor)9));
        }

        [Test]
        public void PreferredSizesMeasureWithTheSecondGenerator()
        {
            VertexSpy spy;
            TextLabel label = NewLabel(out spy, DynamicFont(ref s_Font, 16));
            label.text = "A rather long line of text";
            label.rectTransform.sizeDelta = new Vector2(60, 20);
            LayoutProbe.RunRebuilds();
            int drawn = label.drawGenerator.vertexCount;
            float width = label.preferredWidth;
            Assert.Greater(width, 60f, "one unbounded line");
            float height = label.preferredHeight;
            Assert.Greater(height, 20f, "wrapped within the width");
            Assert.AreNotSame(label.drawGenerator, label.measureGenerator);
            Assert.AreEqual(drawn, label.drawGenerator.vertexCount, "measuring leaves the drawn result");
        }

        [Test]
        public void LabelsAreTrackedPerFontWithOneSubscription()
        {
            Font font = DynamicFont(ref s_Font, 16);
            Font other = DynamicFont(ref s_OtherFont, 20);
            VertexSpy a, b;
            TextLabel first = NewLabel(out a, font);
            TextLabel second = NewLabel(out b, font);
            Assert.AreEqual(1, CallbackCount(font), "one handler per font");
            CollectionAssert.Contains(FontRebuildTracker.LabelsOf(font), first);
            CollectionAssert.Contains(FontRebuildTracker.LabelsOf(font), second);

            first.enabled = false;
            second.enabled = false;
            Assert.AreEqual(0, FontRebuildTracker.LabelsOf(font).Count);
            Assert.AreEqual(1, CallbackCount(font), "the subscription stays");

            // Moving a disabled label still moves it between the lists.
            first.font = other;
            CollectionAssert.Contains(FontRebuildTracker.LabelsOf(other), first);
            first.enabled = true;
            first.font = font;
            CollectionAssert.DoesNotContain(FontRebuildTracker.LabelsOf(other), first);
            CollectionAssert.Contains(FontRebuildTracker.LabelsOf(font), first);
        }

        // Calls the label's rebuild handler from inside the layout pass.
        class RebuildDuringLayout : ICanvasElement
        {
            public TextLabel label;
            public int callsSeen = -1;
            public VertexSpy spy;

            public void RebuildForStage(CanvasRebuildStage stage)
            {
                if (stage != CanvasRebuildStage.LayoutRun)
                    return;
                int before = spy.calls;
                label.HandleFontTextureRebuilt();
                callsSeen = spy.calls - before;
            }

            public Transform elementTransform { get { return label.transform; } }
            public bool IsDead() { return false; }
        }

        [Test]
        public void AFontRebuildRegeneratesAtOnceOnlyInsideARebuild()
        {
            VertexSpy spy;
            Font font = DynamicFont(ref s_Font, 16);
            TextLabel label = NewLabel(out spy, font);
            label.text = "Rebuild";
            LayoutProbe.RunRebuilds();
            int calls = spy.calls;

            FontRebuildTracker.MakeRebuildHandler(font)();
            Assert.AreEqual(calls, spy.calls, "outside a rebuild: only marked");
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(calls + 1, spy.calls, "regenerated by the next rebuild");

            var element = new RebuildDuringLayout { label = label, spy = spy };
            CanvasRebuildQueue.QueueLayoutRebuild(element);
            LayoutProbe.RunRebuilds();
            Assert.AreEqual(1, element.callsSeen, "inside the layout pass: at once");
        }
    }
}

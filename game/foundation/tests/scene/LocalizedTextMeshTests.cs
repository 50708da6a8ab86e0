using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The text label over a real text mesh with a monospaced dynamic font,
    // so that every glyph has the same width c.
    [TestFixture]
    public class LocalizedTextMeshTests
    {
        readonly TestObjects made = new TestObjects();
        static Font mono;

        [SetUp]
        public void SetUp()
        {
            if (mono == null)
                mono = SceneProbe.MakeDynamicFont("DejaVuSansMono.ttf", "DejaVu Sans Mono", 20);
            if (mono == null)
                Assert.Fail("DejaVuSansMono.ttf is not installed");
        }

        [TearDown]
        public void TearDown()
        {
            made.DestroyAll(true);
        }

        LocalizedTextMesh Label(string name, Transform parent = null)
        {
            GameObject o = made.Make(name);
            if (parent != null)
                o.transform.parent = parent;
            o.AddComponent<MeshRenderer>().sharedMaterial = mono.material;
            TextMesh mesh = o.AddComponent<TextMesh>();
            mesh.font = mono;
            return o.AddComponent<LocalizedTextMesh>();
        }

        [Test]
        public void TheSameTextDoesNotRefreshButIsStillPassedOn()
        {
            LocalizedTextMesh parent = Label("parent");
            LocalizedTextMesh child = Label("child", parent.transform);
            parent.propagate = true;
            parent.Key = "abc";
            Assert.AreEqual("abc", child.TextMesh.text);

            parent.TextMesh.text = "changed";
            child.key = "other";
            parent.Key = "abc";
            Assert.AreEqual("changed", parent.TextMesh.text, "an unchanged text does not refresh");
            Assert.AreEqual("abc", child.Key, "but it is passed on");
        }

        [Test]
        public void AnAutomaticLengthLimitComesFromTheFirstTextAndStays()
        {
            LocalizedTextMesh label = Label("limited");
            label.limitLength = true;
            label.Key = "abcdef";
            Assert.AreEqual(6, label.maxLength);
            label.Key = "abcdefgh";
            Assert.AreEqual("abcdef", label.TextMesh.text);
            label.limitLength = false;
            label.Key = "abcdefghij";
            label.limitLength = true;
            label.Key = "abcdefghijkl";
            Assert.AreEqual("abcdef", label.TextMesh.text, "switching the limit off and on keeps it");
        }

        [Test]
        public void UpperCaseKeepsAnEmptyTextEmpty()
        {
            LocalizedTextMesh label = Label("upper");
            label.UpperCase = true;
            label.Key = "abc";
            Assert.AreEqual("ABC", label.TextMesh.text);
            label.Key = "";
            Assert.AreEqual("", label.TextMesh.text);
            Assert.AreEqual("", label.displayText);
        }

        // Wrap widths in glyph widths c; texts and what the mesh shows (a break
        // between words follows the space).
        public static readonly object[] WrapCases = {
            new object[] { 9.5f, "abcd abcd abcd abcd", "abcd abcd \nabcd abcd" },
            new object[] { 9.5f, "abcdefghijkl", "abcdefghi\njkl" },
            new object[] { 40f, "ab\ncd", "ab cd" },
            new object[] { 40f, "ab\n\ncd", "ab\ncd" },
            new object[] { 9.5f, "<b>abcd</b> abcd", "<b>abcd</b> abcd" },
            new object[] { 9.5f, "abcdef abcd", "abcdef \nabcd" },
        };

        [TestCaseSource("WrapCases")]
        public void Wrapping(float widthInGlyphs, string text, string expected)
        {
            LocalizedTextMesh label = Label("wrapped");
            float c = label.GetCharWidth('a');
            if (c == 0f)
            {
                mono.RequestCharactersInTexture("a", label.TextMesh.fontSize);
                c = label.GetCharWidth('a');
            }
            Assert.Greater(c, 0f);
            label.wrap = true;
            label.wrapWidth = widthInGlyphs * c;
            label.Key = text;
            Assert.AreEqual(expected, label.TextMesh.text);
        }

        [Test]
        public void TheWrapWidthIsTakenFromTheRenderedWidthOnce()
        {
            LocalizedTextMesh label = Label("measured");
            label.TextMesh.text = "abcdef";
            float rendered = label.GetBoundsWidth();
            Assert.Greater(rendered, 0f);
            label.wrap = true;
            label.Key = "x";
            Assert.AreEqual(rendered, label.wrapWidth, 1e-4f);
            label.wrap = false;
            label.Key = "abcdefghijkl";
            label.wrap = true;
            label.Key = "y";
            Assert.AreEqual(rendered, label.wrapWidth, 1e-4f, "switching wrap off and on keeps the width");
        }
    }
}

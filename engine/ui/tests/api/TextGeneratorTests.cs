using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The script text generator: cache, font checks, preferred sizes, result lists, disposal.
    [TestFixture]
    public class TextGeneratorTests
    {
        static Font s_Font;
        readonly List<string> m_Warnings = new List<string>();

        static Font DynamicFont()
        {
            if (s_Font == null)
                s_Font = UIProbe.NewDynamicFont("DejaVuSans.ttf", 16);
            if (s_Font == null)
                Assert.Fail("DejaVuSans.ttf is not installed (tools/setup-deps installs it)");
            return s_Font;
        }

        static TextLayoutSettings Settings(Font font)
        {
            return new TextLayoutSettings
            {
                font = font,
                color = Color.white,
                lineSpacing = 1,
                richText = true,
                extents = new Vector2(200, 50),
                pivot = new Vector2(0.5f, 0.5f),
            };
        }

        [SetUp]
        public void SetUp()
        {
            Application.RegisterLogCallback((message, trace, type) =>
            {
                if (type == LogType.Warning)
                    m_Warnings.Add(message);
            });
        }

        [TearDown]
        public void TearDown()
        {
            Application.RegisterLogCallback(null);
            m_Warnings.Clear();
        }

        [Test]
        public void ANewGeneratorHasPreallocatedListsAndNoResult()
        {
            var g = new TextGenerator();
            Assert.IsFalse(g.hasGenerated);
            Assert.AreEqual(204, ((List<UIVertex>)g.vertices).Capacity);
            Assert.AreEqual(51, ((List<UICharInfo>)g.characters).Capacity);
            Assert.AreEqual(20, ((List<UILineInfo>)g.lines).Capacity);
            Assert.AreEqual(0, g.vertexCount);
            g.Dispose();
        }

        // A disposed generator raises on any native call, so a result without one is a cache hit.
        [Test]
        public void EqualSettingsReuseTheLastGeneration()
        {
            Font font = DynamicFont();
            TextLayoutSettings s = Settings(font);
            var g = new TextGenerator();
            Assert.IsTrue(g.Populate("Hello", s));
            Assert.Greater(g.vertexCount, 4);
            g.Dispose();

            Assert.IsTrue(g.Populate("Hello", s), "same text and settings");
            TextLayoutSettings nearlySameColor = s;
            nearlySameColor.color = new Color(1, 1, 1, 1.5f);
            Assert.IsTrue(g.Populate("Hello", nearlySameColor), "colour equal as bytes (alpha clamped)");
            TextLayoutSettings nearlySameBox = s;
            nearlySameBox.extents = new Vector2(200 + 1e-5f, 50);
            Assert.IsTrue(g.Populate("Hello", nearlySameBox), "extents approximately equal");

            var changes = new List<KeyValuePair<string, TextLayoutSettings>>();
            TextLayoutSettings c = s;
            c.keepOutOfBounds = true;
            changes.Add(new KeyValuePair<string, TextLayoutSettings>("out-of-bounds flag", c));
            c = s;
            c.color = new Color(0.5f, 1, 1, 1);
            changes.Add(new KeyValuePair<string, TextLayoutSettings>("colour", c));
            c = s;
            c.fontSize = 20;
            changes.Add(new KeyValuePair<string, TextLayoutSettings>("size", c));
            foreach (var change in changes)
            {
                var e = Assert.Throws<NullReferenceException>(() => g.Populate("Hello", change.Value), change.Key);
                Assert.AreEqual("GetRef", e.Message);
            }
            Assert.Throws<NullReferenceException>(() => g.Populate("Hello!", s), "other text");
        }

        [Test]
        public void InvalidateForcesANewGeneration()
        {
            var g = new TextGenerator();
            TextLayoutSettings s = Settings(DynamicFont());
            g.Populate("abc", s);
            g.Invalidate();
            g.Dispose();
            Assert.Throws<NullReferenceException>(() => g.Populate("abc", s));
            g.Dispose();
        }

        [Test]
        public void AFontThatIsNotDynamicDropsSizeStyleAndBestFitWithWarnings()
        {
            var g = new TextGenerator();
            TextLayoutSettings s = Settings(null);
            s.fontSize = 12;
            s.bestFit = true;
            Assert.IsFalse(g.Populate("abc", s));
            Assert.AreEqual(2, m_Warnings.Count);
            Assert.AreEqual(12, s.fontSize, "the caller's settings stay");

            m_Warnings.Clear();
            TextLayoutSettings dynamicSettings = Settings(DynamicFont());
            dynamicSettings.fontSize = 12;
            dynamicSettings.bestFit = true;
            dynamicSettings.bestFitMinSize = 4;
            dynamicSettings.bestFitMaxSize = 30;
            Assert.IsTrue(g.Populate("abc", dynamicSettings));
            Assert.AreEqual(0, m_Warnings.Count);
            g.Dispose();
        }

        [Test]
        public void PreferredSizesLayTheTextOutUnbounded()
        {
            var g = new TextGenerator();
            TextLayoutSettings s = Settings(DynamicFont());
            s.extents = new Vector2(30, 10);
            float oneLine = g.ComputePreferredWidth("Hello world", s);
            Assert.Greater(oneLine, 30f, "wider than the box");
            Assert.AreEqual(1, g.lineCount);
            float height = g.ComputePreferredHeight("Hello world", s);
            Assert.Greater(g.lineCount, 1, "wrapped within the box's width");
            Assert.Greater(height, 10f);
            g.Dispose();
        }

        [Test]
        public void ResultListsFollowTheLastGeneration()
        {
            var g = new TextGenerator();
            TextLayoutSettings s = Settings(DynamicFont());
            g.Populate("ab", s);
            Assert.AreEqual(g.vertexCount, g.vertices.Count);
            Assert.AreEqual(g.vertexCount, g.GetVerticesArray().Length);
            Assert.AreEqual(g.characterCount, g.characters.Count);
            Assert.AreEqual(g.lineCount, g.lines.Count);
            Assert.AreEqual(2, g.visibleCharacterCount);

            var big = new List<UIVertex>(new UIVertex[1000]);
            g.GetVertices(big);
            Assert.AreEqual(g.vertexCount, big.Count);
            Assert.AreEqual(1000, big.Capacity, "the list's storage is reused");
            var e = Assert.Throws<ArgumentException>(() => g.GetVertices(null));
            StringAssert.Contains("The results list cannot be null", e.Message);

            g.Populate("abcdef", s);
            Assert.AreEqual(g.vertexCount, g.vertices.Count, "refilled after a new generation");
            g.Dispose();
            g.Dispose();
            Assert.AreEqual("GetRef", Assert.Throws<NullReferenceException>(() => { int n = g.vertexCount; }).Message);
        }

        [Test]
        public void VertexBudgetAndDefaultVertex()
        {
            Assert.AreEqual(16, Font.MaxVertexCountForString("abc"));
            Assert.AreEqual(4, Font.MaxVertexCountForString(""));
            UIVertex v = UIVertex.defaultVertex;
            Assert.AreEqual(new Vector3(0, 0, -1), v.normal);
            Assert.AreEqual(new Vector4(1, 0, 0, -1), v.tangent);
            Assert.AreEqual(new Color32(255, 255, 255, 255), v.color);
        }
    

        [Test]
        public void FontsMadeByScriptsTakeMaterialsGlyphTablesAndOnlyDynamicNames()
        {
            var font = new Font("made by a script");
            Assert.AreEqual("made by a script", font.name);
            Assert.IsFalse(font.dynamic);

            var errors = new List<string>();
            Application.RegisterLogCallback((message, trace, type) =>
            {
                if (type == LogType.Error)
                    errors.Add(message);
            });
            string[] before = font.fontNames;
            font.fontNames = new[] { "Another" };
            Assert.AreEqual(before, font.fontNames, "a font that is not dynamic keeps its names");
            Assert.AreEqual(1, errors.Count);
            StringAssert.Contains("Font.names can only be set for dynamic fonts.", errors[0]);

            font.characterInfo = new[]
            {
                new CharacterInfo { index = 65, width = 7, size = 0, uv = new Rect(0, 0, 0.5f, 0.5f) },
                new CharacterInfo { index = -1, width = 3 },
            };
            CharacterInfo[] table = font.characterInfo;
            Assert.AreEqual(2, table.Length);
            Assert.AreEqual(65, table[0].index);
            Assert.AreEqual(7f, table[0].width);
            Assert.AreEqual(new Rect(0, 0, 0.5f, 0.5f), table[0].uv);
            Assert.AreEqual(1, table[1].index, "-1 takes its position");
            Assert.IsTrue(font.HasCharacter('A'));

            Assert.IsNull(font.material);
            Assert.IsTrue(UIProbe.LoadStencilTestShader());
            var material = new Material(Shader.Find("Test/UIStencil"));
            font.material = material;
            Assert.AreEqual(material, font.material);
            font.material = null;
            Assert.IsNull(font.material);
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(font);
        }
    }
}

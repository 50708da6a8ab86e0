using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    public class QuadStencilGraphic : StencilGraphic
    {
    }

    // Masks, the stencil depth of the graphics below them and the shared variants.
    [TestFixture]
    public class StencilMaskTests
    {
        GameObject m_Root;
        static Material s_Plain;

        [SetUp]
        public void SetUp()
        {
            Assert.IsTrue(UIProbe.LoadStencilTestShader());
            if (s_Plain == null)
                s_Plain = new Material(Shader.Find("Test/UIStencil"));
            m_Root = UIProbe.NewUIObject("canvas", null);
            m_Root.AddComponent<Canvas>().renderMode = RenderMode.Overlay;
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(m_Root);
        }

        static GameObject NewMask(Transform parent)
        {
            GameObject o = UIProbe.NewUIObject("mask", parent);
            o.AddComponent<CanvasRenderer>();
            o.AddComponent<QuadGraphic>().material = s_Plain;
            o.AddComponent<StencilMask>();
            return o;
        }

        static QuadStencilGraphic NewClipped(Transform parent)
        {
            GameObject o = UIProbe.NewUIObject("clipped", parent);
            o.AddComponent<CanvasRenderer>();
            var graphic = o.AddComponent<QuadStencilGraphic>();
            graphic.material = s_Plain;
            return graphic;
        }

        [Test]
        public void NestedMasksGiveStencilValues()
        {
            Material plain = s_Plain;
            var cases = new[] { new { masks = 0, value = 0f }, new { masks = 1, value = 1f }, new { masks = 2, value = 3f }, new { masks = 9, value = 255f } };
            foreach (var c in cases)
            {
                Transform parent = m_Root.transform;
                for (int i = 0; i < c.masks; ++i)
                    parent = NewMask(parent).transform;
                QuadStencilGraphic graphic = NewClipped(parent);
                Material drawn = graphic.material;
                if (c.masks == 0)
                {
                    Assert.AreSame(plain, drawn, "no mask: the plain material");
                    continue;
                }
                Assert.AreEqual(c.value, UIProbe.MaterialFloat(drawn, "_Stencil"), c.masks + " masks");
                Assert.AreEqual(3f, UIProbe.MaterialFloat(drawn, "_StencilComp"));
                Assert.AreEqual(System.Math.Min(c.masks, 8), graphic.stencilDepth);
            }
        }

        [Test]
        public void ADisabledMaskLeavesTheGraphicUnclipped()
        {
            GameObject mask = NewMask(m_Root.transform);
            QuadStencilGraphic graphic = NewClipped(mask.transform);
            Assert.AreNotSame(s_Plain, graphic.material);
            mask.GetComponent<StencilMask>().enabled = false;
            Assert.AreSame(s_Plain, graphic.material);
            Assert.AreEqual(0, graphic.stencilDepth);

            mask.GetComponent<StencilMask>().enabled = true;
            graphic.acceptsMasking = false;
            Assert.AreSame(s_Plain, graphic.material, "masking refused");
        }

        [Test]
        public void VariantsAreSharedAndCounted()
        {
            Material plain = s_Plain;
            Material one = StencilMaterialCache.Acquire(plain, 1);
            Material two = StencilMaterialCache.Acquire(plain, 2);
            Assert.AreNotSame(one, two);
            Assert.AreSame(one, StencilMaterialCache.Acquire(plain, 1));
            Assert.AreEqual(2, StencilMaterialCache.UseCountOf(one));
            StencilMaterialCache.Release(one);
            Assert.AreEqual(1, StencilMaterialCache.UseCountOf(one));
            StencilMaterialCache.Release(one);
            Assert.AreEqual(0, StencilMaterialCache.UseCountOf(one));
            StencilMaterialCache.Release(two);
            Assert.IsNull(StencilMaterialCache.Acquire(plain, 0));
            Assert.IsNull(StencilMaterialCache.Acquire(null, 1));
        }

        [Test]
        public void HidingTheMaskGraphicZeroesItsColourMask()
        {
            GameObject mask = NewMask(m_Root.transform);
            var stencil = mask.GetComponent<StencilMask>();
            Graphic graphic = mask.GetComponent<QuadGraphic>();
            Assert.AreEqual(15f, UIProbe.MaterialFloat(graphic.renderMaterial, "_ColorMask"));
            stencil.drawMaskGraphic = false;
            Assert.AreEqual(0f, UIProbe.MaterialFloat(graphic.renderMaterial, "_ColorMask"));
        }
    }
}

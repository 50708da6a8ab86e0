using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // The scale controller's three policies against a real root canvas.
    [TestFixture]
    public class CanvasScalingTests
    {
        GameObject m_Root;
        Canvas m_Canvas;

        [SetUp]
        public void SetUp()
        {
            UIProbe.SetScreenSize(1024, 768);
            UIProbe.SetScreenDpi(326);
            m_Root = UIProbe.NewUIObject("canvas", null);
            m_Canvas = m_Root.AddComponent<Canvas>();
            m_Canvas.renderMode = RenderMode.Overlay;
        }

        [TearDown]
        public void TearDown()
        {
            Object.DestroyImmediate(m_Root);
            UIProbe.SetScreenDpi(0);
        }

        CanvasScaleController AddController(CanvasScaleMode mode)
        {
            // Settings first, then enable: enabling applies them.
            var controller = m_Root.AddComponent<CanvasScaleController>();
            controller.enabled = false;
            controller.scaleMode = mode;
            return controller;
        }

        [Test]
        public void PhysicalSizeFollowsTheScreenDpi()
        {
            var controller = AddController(CanvasScaleMode.FixedPhysicalSize);
            controller.enabled = true;
            Assert.AreEqual(326f / 72f, m_Canvas.scaleFactor, 1e-4f);
            Assert.AreEqual(4.5278f, m_Canvas.scaleFactor, 1e-4f);
            Assert.AreEqual(75f, m_Canvas.referencePixelsPerUnit, 1e-4f);

            // No dpi reported: the fallback.
            UIProbe.SetScreenDpi(0);
            controller.physicalSizeUnit = PhysicalSizeUnit.Inch;
            controller.SendMessage("Update");
            Assert.AreEqual(96f, m_Canvas.scaleFactor, 1e-4f);
            Assert.AreEqual(100f / 96f, m_Canvas.referencePixelsPerUnit, 1e-4f);

            // Disabling leaves the canvas neutral.
            controller.enabled = false;
            Assert.AreEqual(1f, m_Canvas.scaleFactor);
            Assert.AreEqual(100f, m_Canvas.referencePixelsPerUnit);
        }

        [Test]
        public void ReferenceResolutionTable()
        {
            var cases = new[]
            {
                new { w = 1024, h = 768, mode = ResolutionMatchMode.BlendWidthHeight, blend = 0.5f, factor = 1.28f },
                new { w = 1136, h = 640, mode = ResolutionMatchMode.BlendWidthHeight, blend = 0.5f, factor = 1.2307f },
                new { w = 1136, h = 640, mode = ResolutionMatchMode.BlendWidthHeight, blend = 0f, factor = 1.42f },
                new { w = 1136, h = 640, mode = ResolutionMatchMode.BlendWidthHeight, blend = 3f, factor = 1.0667f },
                new { w = 1136, h = 640, mode = ResolutionMatchMode.UseSmallerRatio, blend = 0f, factor = 1.0667f },
                new { w = 1136, h = 640, mode = ResolutionMatchMode.UseLargerRatio, blend = 0f, factor = 1.42f },
            };
            var controller = AddController(CanvasScaleMode.ScaleToReferenceResolution);
            controller.enabled = true;
            foreach (var c in cases)
            {
                UIProbe.SetScreenSize(c.w, c.h);
                controller.matchMode = c.mode;
                controller.matchBlend = c.blend;
                controller.SendMessage("Update");
                Assert.AreEqual(c.factor, m_Canvas.scaleFactor, 1e-4f, c.w + "x" + c.h + " " + c.mode + " " + c.blend);
            }
        }

        [Test]
        public void WorldCanvasGetsTheWorldFactorAndWritesOnlyOnChange()
        {
            m_Canvas.renderMode = RenderMode.World;
            var controller = AddController(CanvasScaleMode.FixedPhysicalSize);
            controller.worldScaleFactor = 0.01f;
            controller.enabled = true;
            Assert.AreEqual(0.01f, m_Canvas.scaleFactor);

            // The last written factor is kept; a canvas changed behind its back is not rewritten.
            m_Canvas.scaleFactor = 3;
            controller.SendMessage("Update");
            Assert.AreEqual(3f, m_Canvas.scaleFactor);
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // Size-to-content in the layout passes and the aspect ratio keeper's modes.
    [TestFixture]
    public class FitterTests : UITreeFixture
    {
        [Test]
        public void SizeToContentTakesMinOrPreferred()
        {
            var cases = new[]
            {
                new { fit = ContentFit.None, width = 100f },
                new { fit = ContentFit.Preferred, width = 120f },
                new { fit = ContentFit.Minimum, width = 0f },
            };
            foreach (var c in cases)
            {
                RectTransform rect = NewRect("label");
                rect.sizeDelta = new Vector2(100, 40);
                rect.gameObject.AddComponent<FixedSizeElement>().preferredW = 120;
                var fitter = rect.gameObject.AddComponent<SizeToContent>();
                fitter.widthFit = c.fit;
                LayoutProbe.RunRebuilds();
                Assert.AreEqual(c.width, rect.rect.width, c.fit.ToString());
                Assert.AreEqual(40f, rect.rect.height, c.fit.ToString());
            }
        }

        [Test]
        public void AspectModes()
        {
            var cases = new[]
            {
                new { mode = AspectPolicy.FitInsideParent, ratio = 2f, sizeDelta = new Vector2(0, -100), size = new Vector2(400, 200) },
                new { mode = AspectPolicy.CoverParent, ratio = 2f, sizeDelta = new Vector2(200, 0), size = new Vector2(600, 300) },
                new { mode = AspectPolicy.WidthDrivesHeight, ratio = 0.5f, sizeDelta = new Vector2(100, 200), size = new Vector2(100, 200) },
                new { mode = AspectPolicy.HeightDrivesWidth, ratio = 3f, sizeDelta = new Vector2(150, 50), size = new Vector2(150, 50) },
            };
            foreach (var c in cases)
            {
                RectTransform parent = NewRect("parent");
                parent.sizeDelta = new Vector2(400, 300);
                RectTransform rect = NewRect("kept", parent);
                rect.sizeDelta = new Vector2(100, 50);
                var keeper = rect.gameObject.AddComponent<AspectRatioKeeper>();
                keeper.aspectRatio = c.ratio;
                keeper.ratioMode = c.mode;
                Assert.AreEqual(c.sizeDelta, rect.sizeDelta, c.mode.ToString());
                Assert.AreEqual(c.size, rect.rect.size, c.mode.ToString());
            }
        }

        [Test]
        public void ResizingReappliesTheRatio()
        {
            RectTransform rect = NewRect("kept");
            var keeper = rect.gameObject.AddComponent<AspectRatioKeeper>();
            keeper.aspectRatio = 0.5f;
            keeper.ratioMode = AspectPolicy.WidthDrivesHeight;
            rect.sizeDelta = new Vector2(30, 10);
            Assert.AreEqual(new Vector2(30, 60), rect.rect.size);
        }
    }
}

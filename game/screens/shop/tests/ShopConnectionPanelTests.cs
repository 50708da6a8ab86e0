using System;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ShopConnectionPanelTests
    {
        [Test]
        public void TheIndicatorFollowsTheNetworkWithinAQuarterSecond()
        {
            Func<bool> saved = GameUtility.NetworkReachable;
            var panelObject = new GameObject("ShopPanel");
            try
            {
                bool online = true;
                GameUtility.NetworkReachable = () => online;
                var indicator = new GameObject("NoConnection");
                panelObject.AddComponent<ShopConnectionPanel>().noConnectionIndicator = indicator;
                Frames.Run(1);
                Assert.IsFalse(indicator.activeSelf);
                // A quarter second and one frame of slack at the test clock.
                int frames = (int)Math.Ceiling(ShopConnectionPanel.RefreshSeconds / Frames.Step) + 1;
                online = false;
                Frames.Run(frames);
                Assert.IsTrue(indicator.activeSelf);
                online = true;
                Frames.Run(frames);
                Assert.IsFalse(indicator.activeSelf);
                OrvexEngine.Object.DestroyImmediate(indicator);
            }
            finally
            {
                OrvexEngine.Object.DestroyImmediate(panelObject);
                GameUtility.NetworkReachable = saved;
            }
        }
    }
}

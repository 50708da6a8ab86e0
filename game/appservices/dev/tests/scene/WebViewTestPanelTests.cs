using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class WebViewTestPanelTests
    {
        [TestCase(1024, 768, 924, 668)]
        [TestCase(2048, 1536, 1948, 1436)]
        [TestCase(320, 480, 220, 380)]
        public void TheViewKeepsAFiftyPixelMarginOnEverySide(int width, int height, float viewWidth, float viewHeight)
        {
            Assert.AreEqual(new Rect(50, 50, viewWidth, viewHeight), WebViewTestPanel.ViewRect(width, height));
        }

        [Test]
        public void TheButtonsOpenOverTheScreenAndCloseThePlugInsView()
        {
            var calls = new List<string>();
            WebViewTestPanel.Open = (url, x, y, w, h) => calls.Add(string.Format("open {0} {1} {2} {3} {4}", url, x, y, w, h));
            WebViewTestPanel.Close = () => calls.Add("close");
            var host = new GameObject("web view panel");
            try
            {
                var panel = host.AddComponent<WebViewTestPanel>();
                var idle = new ScriptedLayout();
                panel.Draw(idle);
                CollectionAssert.AreEqual(new[] { WebViewTestPanel.OpenCaption, WebViewTestPanel.CloseCaption }, idle.buttons);
                Assert.IsEmpty(calls);

                panel.Draw(new ScriptedLayout(WebViewTestPanel.OpenCaption));
                panel.Draw(new ScriptedLayout(WebViewTestPanel.CloseCaption));
                Rect view = WebViewTestPanel.ViewRect(Screen.width, Screen.height);
                CollectionAssert.AreEqual(new[]
                {
                    string.Format("open {0} {1} {2} {3} {4}", panel.address, 50f, 50f, view.width, view.height), "close",
                }, calls);
            }
            finally
            {
                Object.DestroyImmediate(host);
                WebViewTestPanel.Open = WebViewer.OpenWebViewWithBounds;
                WebViewTestPanel.Close = WebViewer.CloseWebView;
            }
        }
    }
}

using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class DevPanelSwitcherTests
    {
        GameObject host;
        GameObject lan;
        GameObject web;
        DevPanelSwitcher switcher;

        [SetUp]
        public void Begin()
        {
            lan = new GameObject("LAN session");
            web = new GameObject("Web view");
            lan.SetActive(false);
            web.SetActive(false);
            host = new GameObject("Developer panels");
            switcher = host.AddComponent<DevPanelSwitcher>();
            switcher.panels = new[] { lan, null, web };
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
            Object.DestroyImmediate(lan);
            Object.DestroyImmediate(web);
        }

        static ScriptedLayout Press(DevPanelSwitcher switcher, string caption)
        {
            var pass = new ScriptedLayout(caption);
            switcher.Draw(pass);
            return pass;
        }

        [Test]
        public void TheListOpensFromOneButtonAndShowsOnePanelAtATime()
        {
            CollectionAssert.AreEqual(new[] { DevPanelSwitcher.OpenCaption }, Press(switcher, null).buttons,
                                      "closed, only the list's button");
            CollectionAssert.AreEqual(new[] { DevPanelSwitcher.OpenCaption, "LAN session", "Web view" },
                                      Press(switcher, DevPanelSwitcher.OpenCaption).buttons, "an empty slot is left out");

            Press(switcher, "Web view");
            Assert.IsTrue(web.activeSelf);
            Assert.IsFalse(lan.activeSelf);
            CollectionAssert.Contains(Press(switcher, null).buttons, DevPanelSwitcher.HideCaption);

            Press(switcher, "LAN session");
            Assert.IsTrue(lan.activeSelf);
            Assert.IsFalse(web.activeSelf, "the panel shown before is hidden");

            Press(switcher, DevPanelSwitcher.HideCaption);
            Assert.IsFalse(lan.activeSelf);
            CollectionAssert.DoesNotContain(Press(switcher, null).buttons, DevPanelSwitcher.HideCaption);

            Press(switcher, DevPanelSwitcher.OpenCaption);
            Assert.IsFalse(switcher.ListOpen);
            Assert.IsFalse(lan.activeSelf || web.activeSelf, "closing the list changes no panel");
        }
    }
}

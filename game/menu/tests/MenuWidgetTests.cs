using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MenuWidgetTests
    {
        GameObject root;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            root = new GameObject("widgets");
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(root);
            Frames.Run(1);
            EventBus.Clear();
        }

        [Test]
        public void AnEventToggledObjectFollowsTheTwoEvents()
        {
            EventToggledObject toggled = root.AddComponent<EventToggledObject>();
            var target = new GameObject("target");
            target.transform.parent = root.transform;
            toggled.target = target;
            root.AddComponent<EventToggledObject>();
            Frames.Run(1);
            EventBus.Broadcast(EventToggledObject.HideToggledObjects);
            Assert.IsFalse(target.activeSelf);
            EventBus.Broadcast(EventToggledObject.ShowToggledObjects);
            Assert.IsTrue(target.activeSelf);
        }

        // Five slots: (filled, empty) icon of each slot shown or not.
        [TestCase(true, "--", "--", "F-", "-E", "-E")]
        [TestCase(false, "F-", "-E", "-E", "--", "--")]
        public void SlotIconsUseTheLastOrTheFirstShownSlots(bool hideSurplus, string s0, string s1, string s2, string s3,
                                                            string s4)
        {
            var filled = new List<GameObject>();
            var empty = new List<GameObject>();
            for (int i = 0; i < 5; ++i)
            {
                filled.Add(new GameObject("filled" + i));
                empty.Add(new GameObject("empty" + i));
                filled[i].transform.parent = empty[i].transform.parent = root.transform;
            }
            SlotIcons.Show(filled, empty, 1, 3, hideSurplus);
            var expected = new[] { s0, s1, s2, s3, s4 };
            for (int i = 0; i < 5; ++i)
            {
                string seen = (filled[i].activeSelf ? "F" : "-") + (empty[i].activeSelf ? "E" : "-");
                Assert.AreEqual(expected[i], seen, "slot " + i);
            }
        }

        [Test]
        public void SlotIconsWithListsOfDifferentLengthsOnlyLog()
        {
            var icon = new GameObject("icon");
            icon.transform.parent = root.transform;
            LogProbe.LogStart();
            try
            {
                SlotIcons.Show(new List<GameObject> { icon }, new List<GameObject>(), 0, 1, false);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.IsTrue(icon.activeSelf);
        }

        [Test]
        public void ATextGroupScalesItsLabelsForTheLanguageAndAgainWhenItChanges()
        {
            PlayerPrefs.SetInt(LocalizationPlatform.LanguageIndexKey, 0);
            var platformObject = new GameObject("platform");
            platformObject.transform.parent = root.transform;
            LocalizationPlatform platform = platformObject.AddComponent<LocalizationPlatform>();
            platform.languageCodes.AddRange(new[] { "en", "de" });
            platform.textScales = new[] { 1f, 1.5f };
            var label = new GameObject("title");
            label.transform.parent = root.transform;
            label.transform.localScale = new Vector3(3f, 3f, 3f);
            label.AddComponent<TextLabel>().fontSetting = "large";
            LocalizedTextGroup group = root.AddComponent<LocalizedTextGroup>();
            Frames.Run(1);
            Assert.AreEqual(1, group.Texts.Count);
            Assert.AreEqual(Vector3.one, label.transform.localScale);
            LocalizationPlatform.CycleLanguage();
            Assert.AreEqual(1.5f, label.transform.localScale.x, 1e-5f);
            Assert.AreEqual("large", label.GetComponent<TextLabel>().fontSetting);
            LocalizationPlatform.CycleLanguage();
            PlayerPrefs.DeleteKey(LocalizationPlatform.LanguageIndexKey);
        }
    }
}

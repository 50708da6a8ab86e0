using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class HudTextNoticeTests : RaceTest
    {
        const string EventName = "TestNoticeEvent";
        const string Key = "test_notice";

        [Test]
        public void TheEventShowsTheKeysTextInThePlayersLanguageForItsSecondsThenHidesIt()
        {
            try
            {
                GameUtility.SetPrefString("strings_en", "{\"" + Key + "\": \"Gone\"}");
                GameUtility.SetPrefString("strings_de", "{\"" + Key + "\": \"Weg\"}");
                LocalizationStringTable.Instance.LoadLanguage("de");
                GameObject host = RaceFixture.Make("notice");
                host.SetActive(false);
                HudTextNotice notice = host.AddComponent<HudTextNotice>();
                notice.eventName = EventName;
                notice.textKey = Key;
                notice.seconds = 2f;
                notice.panel = RaceFixture.Make("panel");
                notice.label = RaceFixture.Make("label").AddComponent<TextLabel>();
                host.SetActive(true);
                Assert.IsFalse(notice.panel.activeSelf, "hidden until its event");

                EventBus.Broadcast(EventName);
                Assert.IsTrue(notice.panel.activeSelf);
                Assert.AreEqual("Weg", notice.label.Text);
                LoopProbe.LoopRunFrames(30, 0.05f);
                Assert.IsTrue(notice.Showing, "1.5 of its 2 seconds");
                EventBus.Broadcast(EventName);
                LoopProbe.LoopRunFrames(30, 0.05f);
                Assert.IsTrue(notice.panel.activeSelf, "a second event starts its time afresh");
                LoopProbe.LoopRunFrames(12, 0.05f);
                Assert.IsFalse(notice.Showing);
                Assert.IsFalse(notice.panel.activeSelf);
                Assert.AreEqual(1, FoundationFixture.Logged(3, HudTextNotice.HiddenLog + Key));
            }
            finally
            {
                GameUtility.SetPrefString("strings_en", "{}");
                PlayerPrefs.DeleteKey("strings_de");
                LocalizationStringTable.Instance.LoadLanguage("en");
            }
        }
    }
}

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
                RaceSession.isPausedGlobal = false;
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

        // The word that comes while the race is paused (the pause menu over
        // the HUD) shows for all its seconds once the race goes on.
        [Test]
        public void ItsSecondsStandWhileTheRaceIsPaused()
        {
            try
            {
                GameObject host = RaceFixture.Make("notice");
                host.SetActive(false);
                HudTextNotice notice = host.AddComponent<HudTextNotice>();
                notice.eventName = EventName;
                notice.textKey = Key;
                notice.seconds = 2f;
                notice.panel = RaceFixture.Make("panel");
                RaceSession.isPausedGlobal = true;
                host.SetActive(true);
                EventBus.Broadcast(EventName);
                LoopProbe.LoopRunFrames(100, 0.05f);
                Assert.IsTrue(notice.panel.activeSelf, "5 s of pause");
                RaceSession.isPausedGlobal = false;
                LoopProbe.LoopRunFrames(36, 0.05f);
                Assert.IsTrue(notice.Showing, "1.8 of its 2 seconds of race");
                RaceSession.isPausedGlobal = true;
                LoopProbe.LoopRunFrames(20, 0.05f);
                Assert.IsTrue(notice.Showing, "paused again");
                RaceSession.isPausedGlobal = false;
                LoopProbe.LoopRunFrames(6, 0.05f);
                Assert.IsFalse(notice.Showing);
                Assert.IsFalse(notice.panel.activeSelf);
            }
            finally
            {
                RaceSession.isPausedGlobal = true;
            }
        }
    }
}

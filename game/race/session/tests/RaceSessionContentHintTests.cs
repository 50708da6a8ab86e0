using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race's content hint: the current content definition's hint, shown
    // by the hint manager a configured delay after the race starts, once per
    // save; nothing without a definition, a hint id, a positive delay or a
    // known hint.
    public class RaceSessionContentHintTests : RaceTest
    {
        readonly object listener = new object();
        readonly List<string> shown = new List<string>();
        System.Func<float> savedDelay;
        System.Func<string, MissionTemplate> savedTemplates;
        float delay;

        [SetUp]
        public void Begin()
        {
            shown.Clear();
            savedDelay = RaceSession.ContentHintDelay;
            savedTemplates = HintManager.FindTemplate;
            delay = 1f;
            RaceSession.ContentHintDelay = () => delay;
            HintManager.FindTemplate = id => id == "hint_jump" ? new MissionTemplate() : null;
            SaveManager.Data = new PlayerSaveData();
            ContentCatalog.ResetInstance();
            ContentCatalog.Instance.LoadFromText(
                "{\"group\":[{\"id\":\"g\"}],\"definitions\":{\"races\":[" +
                "{\"id\":\"with_hint\",\"group\":\"g\",\"hint\":\"hint_jump\"}," +
                "{\"id\":\"unknown_hint\",\"group\":\"g\",\"hint\":\"hint_none\"}," +
                "{\"id\":\"no_hint\",\"group\":\"g\"}]}}", false);
            EventBus.AddListener(MissionEvents.ShowMissionHint, listener, p => shown.Add(p.Get<string>(0)));
        }

        [TearDown]
        public void End()
        {
            RaceSession.ContentHintDelay = savedDelay;
            HintManager.FindTemplate = savedTemplates;
            ContentCatalog.ResetInstance();
        }

        // Runs the session's content hint for the definition, frames of 0.1 s.
        List<string> HintsAfter(string definition, bool withManager, int frames)
        {
            SaveManager.Data.currentDefinitionId = definition;
            RaceSession session = RaceSessionTests.MakeSession();
            if (withManager)
                RaceFixture.Make("hints").AddComponent<HintManager>();
            LoopProbe.LoopRunFrames(1, 0.1f);
            session.StartCoroutine(session.PlayContentHint());
            LoopProbe.LoopRunFrames(frames, 0.1f);
            return shown;
        }

        [TestCase("with_hint", true, 1f, 20, new[] { "hint_jump" })]
        [TestCase("with_hint", true, 1f, 5, new string[0])]
        [TestCase("with_hint", true, 0f, 20, new string[0])]
        [TestCase("with_hint", false, 1f, 20, new string[0])]
        [TestCase("unknown_hint", true, 1f, 20, new string[0])]
        [TestCase("no_hint", true, 1f, 20, new string[0])]
        [TestCase("missing", true, 1f, 20, new string[0])]
        public void TheHintShowsAfterItsDelayOnlyWhenEverythingIsThere(string definition, bool withManager, float seconds,
                                                                      int frames, string[] expected)
        {
            delay = seconds;
            CollectionAssert.AreEqual(expected, HintsAfter(definition, withManager, frames));
        }

        [Test]
        public void AHintWithoutItsTemplateIsNamedInOneErrorAndNothingShows()
        {
            var named = new List<string>();
            LogProbe.LogStart();
            try
            {
                HintsAfter("unknown_hint", true, 20);
                for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                    if (LogProbe.LogEntryMessage(i).StartsWith("HintManager: "))
                        named.Add(LogProbe.LogEntryMessage(i));
            }
            finally
            {
                LogProbe.LogStop();
            }
            CollectionAssert.IsEmpty(shown);
            CollectionAssert.AreEqual(new[] { "HintManager: no mission template for the hint hint_none" }, named);
        }

        [Test]
        public void AHintShownOnceIsKeptInTheSaveAndNotShownAgain()
        {
            var announced = new EventLog(HintManager.HintShownEvent);
            HintsAfter("with_hint", true, 20);
            CollectionAssert.AreEqual(new[] { "hint_jump" }, SaveManager.Data.shownHintIds);
            HintManager hints = SingletonBehaviour<HintManager>.Instance;
            hints.ShowHint(hints.FindHint("hint_jump"));
            CollectionAssert.AreEqual(new[] { "hint_jump" }, shown);
            Assert.AreEqual(1, announced.Count(HintManager.HintShownEvent));
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class DebugSelectionPanelTests
    {
        GameObject host;
        DebugSelectionPanel panel;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("debug selection");
            panel = host.AddComponent<DebugSelectionPanel>();
        }

        [TearDown]
        public void End()
        {
            // The selection is static; the next test starts from the first option again.
            panel.Draw(new ScriptedLayout(DebugSelectionPanel.Options[0]));
            panel.Draw(new ScriptedLayout(DebugSelectionPanel.OptionOffCaption));
            LogProbe.LogStop();
            Object.DestroyImmediate(host);
            DebugSelectionPanel.SetGameOption = null;
            RaceSession.PlayerObject = null;
        }

        [Test]
        public void TheSelectionStartsAtTheFirstOptionAndChangesOnlyThroughItsButtons()
        {
            Assert.AreEqual(DebugSelectionPanel.Options[0], DebugSelectionPanel.SelectedText);
            var idle = new ScriptedLayout();
            panel.Draw(idle);
            Assert.AreEqual(DebugSelectionPanel.Options[0], DebugSelectionPanel.SelectedText, "drawing selects nothing");
            var expected = new List<string>();
            foreach (string option in DebugSelectionPanel.Options)
            {
                expected.Add("button " + option);
                expected.Add("space 10");
            }
            CollectionAssert.AreEqual(expected, idle.drawn.GetRange(0, expected.Count));

            foreach (string option in new[] { "ramp", "gap", "straight", "tunnel" })
            {
                panel.Draw(new ScriptedLayout(option));
                Assert.AreEqual(option, DebugSelectionPanel.SelectedText);
            }
            panel.Draw(new ScriptedLayout(DebugSelectionPanel.PlayerEventCaption));
            Assert.AreEqual("tunnel", DebugSelectionPanel.SelectedText, "other buttons leave the selection");
        }

        [Test]
        public void TheEventButtonsBroadcastThePlayerAndItsNameAndTheOptionButtonsSwitchTheOption()
        {
            var heard = new List<string>();
            var player = new GameObject("Rider One");
            RaceSession.PlayerObject = player;
            EventBus.AddListener(DebugSelectionPanel.PlayerEvent, this,
                                 payload => heard.Add("player " + payload.Get<GameObject>(0).name));
            EventBus.AddListener(DebugSelectionPanel.TextEvent, this, payload => heard.Add("text " + payload.Get<string>(0)));
            DebugSelectionPanel.SetGameOption = on => heard.Add("option " + on);
            try
            {
                foreach (string caption in new[]
                         {
                             DebugSelectionPanel.PlayerEventCaption, DebugSelectionPanel.TextEventCaption,
                             DebugSelectionPanel.OptionOnCaption, DebugSelectionPanel.OptionOffCaption,
                         })
                    panel.Draw(new ScriptedLayout(caption));
                CollectionAssert.AreEqual(new[] { "player Rider One", "text Rider One", "option True", "option False" }, heard);
            }
            finally
            {
                EventBus.RemoveListenersOf(this);
                Object.DestroyImmediate(player);
            }
        }

        // No part of the game is told of the option: the buttons still switch it, and say so.
        [Test]
        public void TheOptionButtonsSwitchTheOptionWhetherOrNotTheGameListens()
        {
            LogProbe.LogStart();
            panel.Draw(new ScriptedLayout(DebugSelectionPanel.OptionOnCaption));
            Assert.IsTrue(DebugSelectionPanel.GameOption);
            panel.Draw(new ScriptedLayout(DebugSelectionPanel.OptionOffCaption));
            Assert.IsFalse(DebugSelectionPanel.GameOption);
            var logged = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                logged.Add(LogProbe.LogEntryType(i) + " " + LogProbe.LogEntryMessage(i));
            CollectionAssert.AreEqual(new[]
            {
                (int)LogType.Log + " " + DebugSelectionPanel.OptionLine(true),
                (int)LogType.Log + " " + DebugSelectionPanel.OptionLine(false),
            }, logged);
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The panels of the services nothing in the game calls: what their
    // buttons hand on, and only when pressed.
    [TestFixture]
    public class ServicePanelTests
    {
        GameObject host;
        SystemServices.MailFunction mail;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("services");
            mail = SystemServices.SendMessage;
        }

        [TearDown]
        public void End()
        {
            SystemServices.SendMessage = mail;
            Object.DestroyImmediate(host);
        }

        sealed class RecordedAction : ActionComponent
        {
            public List<string> record;
            public string label;

            public override void Execute()
            {
                record.Add(label);
            }
        }

        [Test]
        public void TheActionsPanelRunsEachActionBesideItInOrderOnlyWhenPressed()
        {
            var ran = new List<string>();
            foreach (string name in new[] { "first", "second" })
            {
                RecordedAction action = host.AddComponent<RecordedAction>();
                action.record = ran;
                action.label = name;
            }
            host.AddComponent<SimpleActionComponent>();
            var panel = host.AddComponent<ActionTestPanel>();

            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.AreEqual(new[] { ActionTestPanel.RunCaption }, idle.buttons);
            CollectionAssert.IsEmpty(ran, "nothing runs before the button");

            LogProbe.LogStart();
            try
            {
                panel.Draw(new ScriptedLayout(ActionTestPanel.RunCaption));
                CollectionAssert.AreEqual(new[] { "first", "second" }, ran);
                var logged = new List<string>();
                for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                    logged.Add(LogProbe.LogEntryMessage(i));
                CollectionAssert.AreEqual(new[]
                {
                    "Action test: running RecordedAction", "Action test: RecordedAction ran",
                    "Action test: running RecordedAction", "Action test: RecordedAction ran",
                    "Action test: running SimpleActionComponent", "Action test: SimpleActionComponent ran",
                }, logged);
            }
            finally
            {
                LogProbe.LogStop();
            }
        }

        [Test]
        public void TheMailButtonHandsOnItsPreparedMailOnce()
        {
            var sent = new List<string>();
            SystemServices.SendMessage = (recipient, subject, body) => sent.Add(recipient + "|" + subject + "|" + body);
            var panel = host.AddComponent<PlatformServicesTestPanel>();

            var idle = new ScriptedLayout();
            panel.Draw(idle);
            CollectionAssert.Contains(idle.buttons, PlatformServicesTestPanel.MailCaption);
            CollectionAssert.IsEmpty(sent, "no mail before the button");

            panel.Draw(new ScriptedLayout(PlatformServicesTestPanel.MailCaption));
            CollectionAssert.AreEqual(new[]
            {
                PlatformServicesTestPanel.MailRecipient + "|" + PlatformServicesTestPanel.MailSubject + "|" +
                    PlatformServicesTestPanel.MailBody,
            }, sent);
        }
    }
}

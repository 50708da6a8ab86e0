using System.Text;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class BackendFormTestPanelTests
    {
        GameObject host;
        BackendFormTestPanel panel;

        [SetUp]
        public void Begin()
        {
            host = new GameObject("form panel");
            panel = host.AddComponent<BackendFormTestPanel>();
        }

        [TearDown]
        public void End()
        {
            Object.DestroyImmediate(host);
        }

        static string Body(WebForm form)
        {
            return Encoding.UTF8.GetString(form.data);
        }

        [TestCase(0, "number=1234567890&id=-1")]
        [TestCase(1, "text=panel+test&id=-1")]
        [TestCase(2, "number=1234567890")]
        [TestCase(3, "text=panel+test")]
        [TestCase(4, "number=1234567890&text=panel+test")]
        public void EachButtonBuildsItsForm(int button, string body)
        {
            Assert.AreEqual(-1, panel.Id);
            Assert.AreEqual(body, Body(panel.BuildForm(button)));
        }

        [Test]
        public void ANumericRegistrationAnswerBecomesTheIdLaterFormsCarry()
        {
            using (var server = new LoopbackServer(Encoding.ASCII.GetBytes("42")))
            {
                panel.registerAddress = server.Url("/register");
                panel.updateAddress = server.Url("/update");
                panel.Draw(new ScriptedLayout(BackendFormTestPanel.Captions[2]));
                Assert.IsTrue(Frames.RunUntil(() => panel.Id != -1), "the registration was answered");
                Assert.AreEqual(42, panel.Id);
                Assert.AreEqual("number=1234567890&id=42", Body(panel.BuildForm(0)));

                panel.Draw(new ScriptedLayout(BackendFormTestPanel.Captions[0]));
                Assert.IsTrue(Frames.RunUntil(() => server.requests == 2), "the update was sent");
            }
        }
    }
}

using NUnit.Framework;

namespace Game.Tests
{
    [TestFixture]
    public class TutorialTests
    {
        [TearDown]
        public void End()
        {
            Tutorial.Clear();
        }

        [TestCase(false, 10, 40, true)]
        [TestCase(true, 0, 30, true)]
        [TestCase(true, 10, 10, true)]
        [TestCase(true, 10, 20, false)]
        [TestCase(true, 50, 20, true)]
        [TestCase(true, 50, 40, true)]
        [TestCase(true, 50, 10, false)]
        [TestCase(true, 50, 30, false)]
        public void TheActionGateAdmitsTheAwaitedActionOnly(bool active, int awaited, int code, bool admitted)
        {
            Tutorial.Active = active;
            Tutorial.AwaitedCode = awaited;
            Assert.AreEqual(admitted, Tutorial.AdmitsAction(code));
        }

        [Test]
        public void WithoutAnEnabledTutorialTheFloatIsSixty()
        {
            Assert.AreEqual(60f, Tutorial.GetTutorialFloat());
            Assert.IsFalse(Tutorial.IsRunning());
            Tutorial.Current = new Tutorial { tutorialFloat = 0f, stage = 3 };
            Assert.IsTrue(Tutorial.IsTutorialFloatZero());
            Assert.IsTrue(Tutorial.IsRunning());
            Tutorial.Current.enabled = false;
            Assert.AreEqual(60f, Tutorial.GetTutorialFloat());
            Tutorial.Current.stage = Tutorial.FinalStage;
            Assert.IsFalse(Tutorial.IsRunning());
        }
    }
}

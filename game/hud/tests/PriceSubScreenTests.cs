using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The continue's price look: read from the race session once started,
    // exactly one of the four shown.
    public class PriceSubScreenTests
    {
        readonly TestObjects made = new TestObjects();
        PriceSubScreen screen;
        RaceSession session;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameObject holder = made.Make("price");
            holder.SetActive(false);
            screen = holder.AddComponent<PriceSubScreen>();
            screen.freeLook = Look("free");
            screen.storedLook = Look("stored");
            screen.firstCurrencyLook = Look("coins");
            screen.secondCurrencyLook = Look("gems");
            session = made.Make("session").AddComponent<RaceSession>();
            screen.session = () => session;
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
            EventBus.Clear();
        }

        GameObject Look(string name)
        {
            GameObject look = made.Make(name);
            look.transform.parent = screen.transform;
            return look;
        }

        string Shown()
        {
            string shown = "";
            foreach (GameObject look in screen.GetStateObjects())
                if (look.activeSelf)
                    shown += look.name;
            return shown;
        }

        static object[] Prices
        {
            get
            {
                return new object[]
                {
                    new object[] { null, false, "free" },
                    new object[] { Cost.Free, false, "free" },
                    new object[] { new Cost(0, 0, "c"), true, "stored" },
                    new object[] { new Cost(2, 0, "c"), false, "coins" },
                    new object[] { new Cost(0, 5, "c"), false, "gems" },
                    new object[] { new Cost(2, 0, "c"), true, "stored" },
                };
            }
        }

        [TestCaseSource("Prices")]
        public void TheStartShowsTheLookOfTheSessionsContinue(Cost cost, bool stored, string shown)
        {
            session.continueCost = cost;
            session.pendingRefund = stored;
            screen.gameObject.SetActive(true);
            Assert.AreEqual("", Shown(), "nothing shows before the start");
            Frames.Run(1);
            Assert.AreEqual(shown, Shown());
        }

        [Test]
        public void WithoutASessionNothingShowsAndTheLackIsNamed()
        {
            LogProbe.LogStart();
            screen.session = () => null;
            screen.gameObject.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual("", Shown());
            int named = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).Contains("PriceSubScreen: no race session to price"))
                    named++;
            Assert.AreEqual(1, named);
            LogProbe.LogStop();
        }
    }
}

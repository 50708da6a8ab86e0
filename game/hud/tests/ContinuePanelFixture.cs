using OrvexEngine;

namespace Game.Tests
{
    // A store whose purchase the test finishes by hand.
    public sealed class ScriptedStore : IStorePurchaseFlow
    {
        public int begun;
        public int state = StorePurchaseFlow.Busy;
        public int credit;

        public void Begin(PriceTag tag, bool secondShort)
        {
            ++begun;
        }

        public int State
        {
            get
            {
                if (state == StorePurchaseFlow.Succeeded && credit > 0)
                {
                    SaveManager.Data.SetCounterB(SaveManager.Data.counterB + credit);
                    credit = 0;
                }
                return state;
            }
        }
    }

    // A race session with a known continue price and a price tag to pay it.
    public static class ContinuePanelFixture
    {
        public const int Price = 5;

        public static RaceSession Session()
        {
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            PriceCatalogue.Instance.SetContinuePrices(new[] { new Cost(0, Price, "continue") });
            RaceSession session = RaceSessionTests.MakeSession();
            session.continueCost = new Cost(0, Price, "continue");
            return session;
        }

        public static PriceTag Tag()
        {
            return RaceFixture.Make("price").AddComponent<PriceTag>();
        }
    }
}

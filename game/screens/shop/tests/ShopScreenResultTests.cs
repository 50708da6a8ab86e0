using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The shop's request and where a store purchase's result goes.
    public partial class ShopScreenTests
    {
        [Test]
        public void TheShopsRequestNamesItsPrefabAndObjectWithTheSpareOne()
        {
            var request = (ShopPopupRequest)PurchaseRequests.Shop();
            Assert.AreEqual("Popups/Shop", request.resourcePath);
            Assert.AreEqual("Shop", request.instanceName);
            Assert.AreEqual(1, request.spare);
            Assert.AreEqual(0, request.GetArguments().Length);
        }

        [Test]
        public void ResultsZeroAndOneReachTheShopsMessageAndThreeNothing()
        {
            var codes = new List<int>();
            var owner = new object();
            EventBus.AddListener(ShopScreen.ShopMessageEvent, owner, p => codes.Add(p.Get<int>(0)));
            ShopScreen.RoutePurchaseResult(0);
            ShopScreen.RoutePurchaseResult(1);
            ShopScreen.RoutePurchaseResult(3);
            // Without a popup manager the information of code 2 is nobody's.
            ShopScreen.RoutePurchaseResult(2);
            EventBus.RemoveListenersOf(owner);
            Assert.AreEqual(new[] { 0, 1 }, codes.ToArray());
        }
    }
}

using System;
using System.Collections;
using OrvexEngine;

namespace Game.Tests
{
    // Passes every call to another stand-in; a test overrides the one it changes.
    public class ForwardingRiderServices : IRiderScreenServices
    {
        readonly IRiderScreenServices inner;

        public ForwardingRiderServices(IRiderScreenServices inner)
        {
            this.inner = inner;
        }

        public Cost Price(string riderId, string variantId) { return inner.Price(riderId, variantId); }
        public int TokenCost(string riderId) { return inner.TokenCost(riderId); }
        public int RequiredRank(string riderId) { return inner.RequiredRank(riderId); }
        public int PlayerLevel { get { return inner.PlayerLevel; } }
        public string SpecialRiderId { get { return inner.SpecialRiderId; } }
        public string LinkAddress { get { return inner.LinkAddress; } }
        public bool IsGrantedRider(string riderId) { return inner.IsGrantedRider(riderId); }
        public string Localize(string key) { return inner.Localize(key); }
        public void FillCarousel(ItemCarousel carousel) { inner.FillCarousel(carousel); }

        public virtual IEnumerator LoadModel(string riderId, string variantId, Transform parent, GameObject current, Action<GameObject> loaded)
        {
            return inner.LoadModel(riderId, variantId, parent, current, loaded);
        }

        public void ReleaseModels() { inner.ReleaseModels(); }
        public PopupDescriptor UnlockedRequest(string titleKey, string message, DefinitionEntry definition, string variantId)
        {
            return inner.UnlockedRequest(titleKey, message, definition, variantId);
        }
        public PopupDescriptor ConfirmUnlockRequest(string titleKey, string message, DefinitionEntry definition)
        {
            return inner.ConfirmUnlockRequest(titleKey, message, definition);
        }
        public PopupDescriptor HowToUnlockRequest() { return inner.HowToUnlockRequest(); }
        public PopupDescriptor LinkRequest(string address) { return inner.LinkRequest(address); }
        public PopupDescriptor RiderInfoRequest(string riderId, string text) { return inner.RiderInfoRequest(riderId, text); }
        public void CheckSecondSelection(string selectionName) { inner.CheckSecondSelection(selectionName); }
    }
}

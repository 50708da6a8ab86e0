using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The rider screen's services as a test sets them: model loads take a
    // few frames and are recorded, the confirmation answers as set.
    public sealed class TestRiderScreenServices : IRiderScreenServices
    {
        public readonly Dictionary<string, Cost> prices = new Dictionary<string, Cost>();
        public readonly Dictionary<string, int> tokenCosts = new Dictionary<string, int>();
        public readonly Dictionary<string, int> requiredRanks = new Dictionary<string, int>();
        public readonly List<string> loads = new List<string>();
        public readonly List<GameObject> models = new List<GameObject>();
        public int playerLevel = 5;
        public int loadFrames = 3;
        public int confirmAnswer = 2;
        public string specialRiderId = "special";

        public Cost Price(string riderId, string variantId)
        {
            Cost cost;
            return prices.TryGetValue(riderId + "/" + variantId, out cost) ? cost : null;
        }

        public int TokenCost(string riderId)
        {
            int cost;
            return tokenCosts.TryGetValue(riderId, out cost) ? cost : 0;
        }

        public int RequiredRank(string riderId)
        {
            int rank;
            return requiredRanks.TryGetValue(riderId, out rank) ? rank : 0;
        }

        public int PlayerLevel { get { return playerLevel; } }
        public string SpecialRiderId { get { return specialRiderId; } }
        public string LinkAddress { get { return "https://example.invalid/"; } }
        public bool IsGrantedRider(string riderId) { return false; }
        public string Localize(string key) { return key; }
        public void FillCarousel(ItemCarousel carousel) { }

        public IEnumerator LoadModel(string riderId, string variantId, Transform parent, GameObject current, Action<GameObject> loaded)
        {
            loads.Add(riderId + "/" + variantId);
            for (int i = 0; i < loadFrames; ++i)
                yield return new WaitForEndOfFrame();
            var model = new GameObject(riderId + "/" + variantId);
            models.Add(model);
            loaded(model);
        }

        public void ReleaseModels() { }

        public PopupDescriptor UnlockedRequest(string titleKey, string message, DefinitionEntry definition, string variantId)
        {
            return new MenuPopupRequest("Unlocked");
        }

        public PopupDescriptor ConfirmUnlockRequest(string titleKey, string message, DefinitionEntry definition)
        {
            return new MenuPopupRequest("Confirm") { result = confirmAnswer };
        }

        public PopupDescriptor HowToUnlockRequest() { return new MenuPopupRequest("HowTo"); }
        public PopupDescriptor LinkRequest(string address) { return new MenuPopupRequest("Link"); }
        public PopupDescriptor RiderInfoRequest(string riderId, string text) { return new MenuPopupRequest("Info"); }
        public void CheckSecondSelection(string selectionName) { }

        public void DestroyModels()
        {
            foreach (GameObject model in models)
                if (model != null)
                    OrvexEngine.Object.DestroyImmediate(model);
            models.Clear();
        }
    }
}

using System;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Logs in at once and keeps the reward handler so a test can end a video.
    public sealed class VideoAdsStandIn : IAdsCloud
    {
        public Action<string, int> stateHandler;
        public Action<string, int, string> rewardHandler;
        public void ApplySettings(string clientFirst, string clientSecond, string distributionTag) { }
        public void Login(Action onLoggedIn, Action<string, string> onLoginError) { onLoggedIn(); }
        public void SubscribeAdState(Action<string, int> handler) { stateHandler = handler; }
        public void SubscribeReward(Action<string, int, string> handler) { rewardHandler = handler; }
        public void UnsubscribeReward(Action<string, int, string> handler) { }
        public void StartSession() { }
        public void AddPlacement(string name) { }
        public void AddPlacement(string name, int x, int y, int width, int height) { }

        // Result 2 pays the reward, 0 fails.
        public void Finish(int result)
        {
            rewardHandler(RewardedAdsManager.RewardedPlacement, result, string.Empty);
        }
    }

    // Parts the popup tests build their panels from.
    public static class PopupKit
    {
        public static T Part<T>(TestObjects objects, string name) where T : Component
        {
            return objects.Make(name).AddComponent<T>();
        }

        public static EventPayload Args(params object[] arguments)
        {
            return new EventPayload(arguments);
        }

        // A rewarded-ads manager whose rewarded placement is ready (or not).
        public static VideoAdsStandIn Ads(TestObjects objects, bool ready)
        {
            var ads = new VideoAdsStandIn();
            RewardedAdsManager.Cloud = ads;
            RewardedAdsManager.NetworkReachable = () => true;
            var manager = objects.Make("ads").AddComponent<RewardedAdsManager>();
            manager.placements = new[] { new AdPlacementEntry { name = RewardedAdsManager.RewardedPlacement } };
            manager.StartCoroutine(manager.LoadRoutine());
            LoopProbe.LoopRunFrames(2, 0.01f);
            if (ready)
                ads.stateHandler(RewardedAdsManager.RewardedPlacement, AdPlacementEntry.StateReady);
            return ads;
        }

        // The texts of the language "en", from a JSON object written with single quotes.
        public static void Strings(string json)
        {
            GameUtility.SetPrefString("strings_en", json.Replace('\'', '"'));
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        // The first table with the given entries (JSON bodies by id), as the game data document.
        public static void FirstTable(string entries)
        {
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey, ("{ 'tables': [ { " + entries + " }, { 'b1': { 'name': 'board_name', 'sprites': 'board' } } ] }").Replace('\'', '"'));
        }
    }

    // The content catalogue: definitions by id, entry names as given, nothing unlocked.
    public sealed class ContentCatalogStandIn : IPopupContentCatalog
    {
        public readonly System.Collections.Generic.Dictionary<string, ContentDefinition> definitions =
            new System.Collections.Generic.Dictionary<string, ContentDefinition>();

        public ContentDefinition TryGetDefinition(string id)
        {
            ContentDefinition found;
            return id != null && definitions.TryGetValue(id, out found) ? found : null;
        }

        public string GetEntryName(string entryId) { return entryId; }
        public bool IsDefinitionUnlocked(ContentDefinition definition) { return false; }
    }

    // Records what the store's shortfall flow was asked.
    public sealed class StoreFlowStandIn : IStorePurchaseFlow
    {
        public int begun;
        public void Begin(PriceTag tag, bool secondShort) { ++begun; }
        public int State { get { return StorePurchaseFlow.Failed; } }
    }
}

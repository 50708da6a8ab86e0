using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Stand-ins for what the map nodes and the briefing panels ask of the
    // race set-up, the shop and the popups; each request is recorded by name.
    public sealed class TestMapNodeServices : IMapNodeServices
    {
        public readonly List<string> calls = new List<string>();
        public bool loading = false;

        PopupDescriptor Request(string name)
        {
            calls.Add(name);
            return new PopupDescriptor { instanceName = name };
        }

        public PopupDescriptor LockedEntryRequest(int table, string id) { return Request("locked " + id); }
        public PopupDescriptor NotEnoughCoinsRequest() { return Request("coins"); }
        public PopupDescriptor TrackObjectConfirmRequest(string name) { return Request("confirm " + name); }
        public PopupDescriptor DefinitionScreenRequest(ContentDefinition d) { return Request("screen " + d.Id); }
        public PopupDescriptor AreaIntroRequest(ContentDefinition d) { return Request("area " + d.Id); }
        public void MarkRaceStarted(string id) { calls.Add("started " + id); }
        public void SetRaceMode(int mode) { calls.Add("mode " + mode); }
        public void SetRaceParameter(int value) { }
        public void SetEntryFee(int fee) { calls.Add("fee " + fee); }
        public void SetRaceCategory(string key) { }
        public void ResetCurrentMission() { calls.Add("reset mission"); }
        public void StartMission(string missionId, string entryId) { calls.Add("mission " + missionId); }
        public void SelectTrackOptions(List<ContentDefinitionOption> options) { }
        public void ClearTrackSelection() { }
        public void UnloadBundlesUpTo(int level) { }
        public void PrepareLevelAssets() { }
        public void LoadIntro(string id, Action<GameObject> loaded) { calls.Add("intro " + id); loaded(null); }
        public IEnumerator PlayIntro(GameObject intro, MonoBehaviour host) { yield break; }
        public IEnumerator CloseScreen(MonoBehaviour host) { calls.Add("close"); yield break; }
        public bool IsLoading { get { return loading; } }
        public void EnterLevel(int mode, string level, string stage, bool training) { calls.Add("enter " + mode + " " + training); }
        public Transform FindMapPoint(ContentDefinition linked) { return null; }
        public void MoveToNextArea() { calls.Add("next area"); }
    }

    public sealed class TestBriefingServices : IBriefingServices
    {
        public readonly List<string> requests = new List<string>();
        public string specialOffer;
        // The model a load hands back at once; without one loads never end.
        public GameObject model;

        public string EntryNameKey(int table, string id) { return "name_" + id; }
        public string EntryDescription(string key, int table, string id) { return key + "_" + id; }
        public int Price(int table, string id) { return 50; }
        public Cost PurchaseCost(int table, string id) { return new Cost(50, 0, "coins"); }
        public string SpecialOfferId(int table) { return specialOffer; }
        public PopupDescriptor PurchaseRequest(int table, string id, bool withBonus) { return Request("buy " + table + " " + id + " " + withBonus); }
        public PopupDescriptor SpecialOfferRequest() { return Request("offer"); }
        public PopupDescriptor LockedEntryRequest(int table, string id) { return Request("locked " + id); }
        public PopupDescriptor ShopRequest(string section) { return Request("shop " + section); }
        public PopupDescriptor PointsRequest() { return Request("points"); }
        public string RiderPortraitName(string id) { return id == "rider" ? "portrait_" + id : null; }
        public void LoadEntryModel(int table, string id, Transform parent, GameObject current, Action<GameObject> loaded)
        {
            requests.Add("model " + id);
            if (model != null)
                loaded(model);
        }

        PopupDescriptor Request(string name)
        {
            requests.Add(name);
            return new PopupDescriptor { instanceName = name };
        }

        // Two map refreshes while a briefing panel is open, the panel
        // destroyed, a third refresh: how often its closing was announced.
        public static int ClosedAnnouncementsAfterTwoRefreshes(GameObject panelRoot)
        {
            int closed = 0;
            var listener = new object();
            EventBus.AddListener(RaceBriefingPanel.RefreshedPanelClosedEvent, listener, p => ++closed);
            EventBus.Broadcast(RaceBriefingPanel.MapRefreshEvent);
            EventBus.Broadcast(RaceBriefingPanel.MapRefreshEvent);
            OrvexEngine.Object.DestroyImmediate(panelRoot);
            EventBus.Broadcast(RaceBriefingPanel.MapRefreshEvent);
            EventBus.RemoveListenersOf(listener);
            return closed;
        }
    }
}

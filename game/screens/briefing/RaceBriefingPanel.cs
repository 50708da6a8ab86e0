using System;
using System.Collections;
using OrvexEngine;

// The panel shown before a race of a content definition: its pictures and
// the recommended roster entry with one action (select, buy, bundle or
// special offer). Starting accepts the popup the map node waits for.
public sealed class RaceBriefingPanel : MenuSubPanel
{
    public const string MapRefreshEvent = ContentMapNode.MapRefreshEvent;
    public const string ItemsGrantedEvent = "ItemsGranted";
    public const string PanelAudioEvent = "PanelAudio";
    public const string RefreshedPanelClosedEvent = "RefreshedPanelClosed";
    public const string RiderSelectedEvent = "RiderSelected";
    public const string ItemSelectedEvent = "TableOneSelected";
    public const string RiderUnlockedEvent = "RiderUnlocked";
    public const string ItemBoughtEvent = "TableOneBought";
    public const string GoalProgressEvent = "GoalProgress";
    public const string ItemAcquiredEvent = "ItemAcquired";
    public const string CurrencySpentEvent = "CurrencySpent";
    public const string GoalName = "entry_bought";
    public const string GoalQualifier = "briefing";
    public const string VariantSeparator = "_";
    public static readonly string[] BonusVariantIds = { "bonus_a", "bonus_b" };
    public static readonly string[] RevealAnimatorBools = { "RiderReveal", "ItemReveal" };
    public const string ObjectiveImagePrefix = "Sprites/Objectives/";
    const float TableOneCaptionScale = 0.7f;

    public UIItem startButton, actionButton;
    public ContentDefinition definition;
    public LocalizedTemplateText definitionImageA, definitionImageB, noRecommendationImage, entryImage;
    public GameObject recommendationGroup, noRecommendationGroup;
    public MissionCard[] objectiveCards = new MissionCard[0];
    public LocalizedTextMesh entryCaption;
    public Transform secondCaption;
    // A toolkit sprite with a texture (the first objective's picture).
    public Component objectiveImage;
    public GameObject entryModel;
    public Transform modelParent;
    public Animator modelAnimator;
    public GameObject buyLabel, bundleLabel, selectLabel, selectedMark, unaffordableLabel, specialOfferLabel;
    public GameObject loadingMark;
    public Vector3 tableOneModelEuler = new Vector3(14.24f, 203.36f, 7.75f);
    public Vector3 tableOneModelPosition = new Vector3(-2.87f, -4.15f, -2.79f);
    public Vector3 tableOneModelScale = new Vector3(0.35f, 0.35f, 0.35f);
    public bool refreshed;
    public bool flag;

    static IBriefingServices Services
    {
        get { return BriefingServices.Current; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        definition = Argument(arguments, 0) as ContentDefinition;
        object second = Argument(arguments, 1);
        flag = second is bool && (bool)second;
        if (startButton != null)
            startButton.onClick = OnStartClicked;
        EventBus.AddListener(MapRefreshEvent, this, p => refreshed = true);
        EventBus.AddListener(ItemsGrantedEvent, this, p => RefreshRecommendation());
        string image = definition != null ? definition.ImageKey : null;
        if (definitionImageA != null)
            definitionImageA.SetKey(image);
        if (definitionImageB != null)
            definitionImageB.SetKey(image);
        CatalogMission mission = FindMission();
        ShowObjectives(mission);
        RefreshRecommendation();
        ShowObjectiveImage(mission);
        EventBus.Broadcast(PanelAudioEvent, true);
    }

    CatalogMission FindMission()
    {
        ICatalogMissions missions = ContentCatalogServices.Missions;
        string id = definition != null ? definition.MissionId : null;
        return missions != null && !string.IsNullOrEmpty(id) ? missions.FindMission(id) : null;
    }

    // Card i shows objective i; cards past the last objective show none.
    void ShowObjectives(CatalogMission mission)
    {
        string id = definition != null ? definition.MissionId : null;
        Debug.Log("RaceBriefingPanel: objectives of mission '" + id + "'");
        if (mission == null)
        {
            Debug.LogError("RaceBriefingPanel: no mission '" + id + "' for the objective cards");
            return;
        }
        GeneralMissionManager manager = GeneralMissionManager.Exists ? GeneralMissionManager.Instance : null;
        for (int i = 0; i < objectiveCards.Length; ++i)
        {
            if (objectiveCards[i] == null)
                continue;
            CatalogObjective objective = i < mission.Objectives.Count ? mission.Objectives[i] : null;
            objectiveCards[i].Bind(objective != null && manager != null ? manager.ProgressOf(objective.Id) : null);
        }
    }

    void ShowObjectiveImage(CatalogMission mission)
    {
        if (objectiveImage == null)
            return;
        string name = mission != null && mission.Objectives.Count > 0 ? mission.Objectives[0].ImageName : null;
        objectiveImage.gameObject.SetActive(!string.IsNullOrEmpty(name));
        if (!string.IsNullOrEmpty(name))
            LocalizedSprite.LoadSpriteCollection(objectiveImage, ObjectiveImagePrefix + name, true);
    }

    // The entry ResolveEntry recommends, with its table; null without one.
    string Recommended(out int table)
    {
        table = definition != null ? (int)definition.CandidateTable : 0;
        if (Services == null)
            return null;
        return ContentCatalog.Instance.ResolveEntry(definition);
    }

    public void RefreshRecommendation()
    {
        int table;
        string id = Recommended(out table);
        if (id == null)
        {
            SetShown(recommendationGroup, false);
            SetShown(noRecommendationGroup, true);
            if (noRecommendationImage != null)
                noRecommendationImage.SetKey(definition != null ? definition.TextH : null);
            return;
        }
        SetShown(noRecommendationGroup, false);
        if (table == 1 && modelParent != null)
        {
            modelParent.localEulerAngles = tableOneModelEuler;
            modelParent.localPosition = tableOneModelPosition;
            modelParent.localScale = tableOneModelScale;
        }
        if (entryImage != null)
            entryImage.SetKey(Services.EntryNameKey(table, id));
        if (entryCaption != null)
            entryCaption.Key = Services.EntryDescription(definition.TextH, table, id);
        if (table == 1 && secondCaption != null)
            secondCaption.localScale = secondCaption.localScale * TableOneCaptionScale;
        LoadEntryModel(table, id);
        ShowAction(table, id);
    }

    void ShowAction(int table, string id)
    {
        if (actionButton != null)
            actionButton.onClick = null;
        SetShown(actionButton, false);
        foreach (GameObject label in new[] { buyLabel, bundleLabel, selectLabel, selectedMark, unaffordableLabel, specialOfferLabel })
            SetShown(label, false);
        PlayerSaveData data = SaveManager.Data;
        Action<UIItem> handler = null;
        if (data.HasDefaultVariant(table, id))
        {
            if (string.Equals(data.selectedItemIds[table], id, StringComparison.Ordinal))
            {
                SetShown(selectedMark, true);
                return;
            }
            handler = SelectRecommended;
            SetShown(selectLabel, true);
        }
        else if (string.Equals(Services.SpecialOfferId(table), id, StringComparison.Ordinal))
        {
            handler = OnSpecialOfferClicked;
            SetShown(specialOfferLabel, true);
        }
        else if (data.pointTotal < Services.Price(table, id))
        {
            if (table == 0)
            {
                handler = OnBundleClicked;
                SetShown(bundleLabel, true);
            }
            else
            {
                SetShown(unaffordableLabel, true);
            }
        }
        else
        {
            handler = OnBuyClicked;
            SetShown(buyLabel, true);
        }
        SetShown(actionButton, true);
        if (actionButton != null)
            actionButton.onClick = handler;
    }

    void LoadEntryModel(int table, string id)
    {
        Services.LoadEntryModel(table, id, modelParent, entryModel, model =>
        {
            entryModel = model;
            StartCoroutine(RevealModel(RevealAnimatorBools[table == 1 ? 1 : 0]));
        });
    }

    public void OnStartClicked(UIItem button)
    {
        if (SaveManager.Data.IsSelectedItemUnlocked(0))
            Close(new EventPayload(new object[] { AcceptResult }));
        else if (Services != null)
            MapNodeServices.ShowRequest(Services.LockedEntryRequest(0, SaveManager.Data.selectedItemIds[0]));
    }

    // Accepted only by the accept result; anything else declines.
    public override void Close(EventPayload result)
    {
        CloseAcceptingOnly(result);
        EventBus.Broadcast(PanelAudioEvent, false);
    }

    public override void OnDestroy()
    {
        AnnounceClosed(refreshed);
        base.OnDestroy();
    }

    // A panel that heard a map refresh while open says so once it closes.
    public static void AnnounceClosed(bool refreshed)
    {
        if (refreshed)
            EventBus.Broadcast(RefreshedPanelClosedEvent);
    }

    public void SelectRecommended(UIItem button)
    {
        int table;
        string id = Recommended(out table);
        if (id == null)
            return;
        PlayerSaveData data = SaveManager.Data;
        data.selectedItemIds[table] = id;
        OwnedItemRecord record = data.FindOwnedItem(table, id);
        string variant = record != null ? record.selectedVariant : null;
        if (string.IsNullOrEmpty(variant) || !data.HasItemVariant(table, id, variant))
        {
            variant = PlayerSaveData.DefaultVariantId;
            if (record != null)
                record.selectedVariant = variant;
        }
        SaveManager.Save();
        if (table == 0)
            EventBus.Broadcast(RiderSelectedEvent, id, variant);
        else
            EventBus.Broadcast(ItemSelectedEvent, id);
        RefreshRecommendation();
    }

    public void OnBuyClicked(UIItem button)
    {
        StartCoroutine(PurchaseRecommended(false));
    }

    public void OnBundleClicked(UIItem button)
    {
        StartCoroutine(PurchaseRecommended(true));
    }

    public void OnSpecialOfferClicked(UIItem button)
    {
        MapNodeServices.ShowRequest(Services.SpecialOfferRequest());
    }

    // The bonus variants come with every accepted purchase.
    public void GrantEntry(string id, int table, Cost cost, bool withBonus)
    {
        PlayerSaveData data = SaveManager.Data;
        bool newlyOwned = !data.HasDefaultVariant(table, id);
        data.AddItemVariant(table, id, PlayerSaveData.DefaultVariantId, true, true, false);
        if (withBonus)
            foreach (string bonus in BonusVariantIds)
                data.AddItemVariant(table, id, bonus, false, true, false);
        EventBus.Broadcast(GoalProgressEvent, GoalName, 1.0f, GoalQualifier);
        EventBus.Broadcast(GoalProgressEvent, GoalName, 1.0f, string.Empty);
        string variantName = id + VariantSeparator + PlayerSaveData.DefaultVariantId;
        if (cost != null)
        {
            if (newlyOwned)
                EventBus.Broadcast(ItemAcquiredEvent, id, table, 1);
            EventBus.Broadcast(CurrencySpentEvent, cost.key, cost.firstAmount, newlyOwned ? id : variantName);
        }
        EventBus.Broadcast(ItemAcquiredEvent, variantName, table, 1);
        SaveManager.Save();
        SelectRecommended(null);
        EventBus.Broadcast(table == 0 ? RiderUnlockedEvent : ItemBoughtEvent, id);
        RefreshRecommendation();
    }

    // Nothing opens it yet: the offer popup, then the entry shown again
    // when the player took the offer.
    public IEnumerator ShowSpecialOffer()
    {
        PopupDescriptor request = Services != null ? Services.SpecialOfferRequest() : null;
        if (request == null)
            yield break;
        yield return MapNodeServices.ShowRequest(request);
        if (request.result == 1)
            RefreshRecommendation();
    }

    public IEnumerator PurchaseRecommended(bool withBonus)
    {
        int table;
        string id = Recommended(out table);
        if (id == null)
            yield break;
        Cost cost = Services.PurchaseCost(table, id);
        PopupDescriptor request = Services.PurchaseRequest(table, id, withBonus);
        yield return MapNodeServices.ShowRequest(request);
        if (request.result == 1)
            GrantEntry(id, table, cost, true);
    }

    public IEnumerator RevealModel(string animatorBool)
    {
        SetShown(entryModel, true);
        if (modelParent != null)
            modelParent.gameObject.SetActive(true);
        modelAnimator = entryModel != null ? entryModel.GetComponent<Animator>() : null;
        if (modelAnimator != null)
            modelAnimator.gameObject.SetActive(true);
        yield return new WaitForEndOfFrame();
        if (modelAnimator != null)
            modelAnimator.SetBool(animatorBool, true);
        yield return new WaitForSeconds(0.5f);
        SetShown(loadingMark, false);
    }
}

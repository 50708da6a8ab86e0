using System;
using System.Collections.Generic;
using OrvexEngine;

// One node of the progression map: the marker of one content definition.
// Its look follows the definition's kind and state; its buttons start a race,
// open the definition's screen or let a gate play its opening.
public sealed partial class ContentMapNode : BaseBehaviour
{
    public const string UnlockedShaderName = "Map/NodeUnlocked";
    public const string LockedShaderName = "Map/NodeLocked";
    public const string MapRefreshEvent = "MapRefresh";
    public const string RevealAllToggledEvent = "RevealAllToggled";
    public const string GateEvent = "MapGateEvent";
    // [button, state name]
    public const string ButtonStateEvent = "ButtonState";
    public const string DisabledStateName = "disabled";
    public const string ConfiguredGateKey = "map_configured_gate";
    public const string ReplayIntroKey = "map_replay_intro";
    public static readonly string[] StarterVariantIds = { "starter_a", "starter_b" };
    public static readonly string[] StyleNames = { "styleA", "styleB", "styleC", "styleD", "styleE", "styleF", "styleG" };

    // Parts whose renderers the node recolours.
    public Component partA, partB, partC, partD;
    public UIItem buttonA, buttonB, buttonC, gateButton;
    public GameObject gate, gateUnlockableMarker;
    public GameObject highlightA, highlightB;
    public List<GameObject> pips = new List<GameObject>();
    public GameObject pipRoot;
    public GameObject[] styleObjects = new GameObject[7];
    public GameObject defaultStyleA, defaultStyleB;
    public GameObject typeSixExtra, unlockedExtra;
    public float yawOffset = -215f;

    public ContentDefinition definition;
    public GameObject attachment, gateListener;
    public ContentDefinition linkedDefinition;
    public int raceMode;
    public bool savedInputFlag = true;
    public bool focusDone;
    // True while a gate or region animation runs.
    public static bool busy;

    readonly Dictionary<string, GameObject> styleMap = new Dictionary<string, GameObject>();
    Transform facingTarget;

    enum Look { None, B, A1, A2, A3, C, TypeSix, Gate }

    static ContentCatalog Catalog
    {
        get { return ContentCatalog.Instance; }
    }

    public override void Start()
    {
        base.Start();
        for (int i = 0; i < StyleNames.Length && i < styleObjects.Length; ++i)
            styleMap[StyleNames[i]] = styleObjects[i];
        EventBus.AddListener(MapRefreshEvent, this, OnRefreshEvent);
        EventBus.AddListener(RevealAllToggledEvent, this, OnRefreshEvent);
    }

    public void Update()
    {
        if (linkedDefinition != null && partB != null)
            FaceLinkedPoint();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public void OnRefreshEvent(EventPayload payload)
    {
        Setup(definition, attachment, gateListener);
    }

    public void Setup(ContentDefinition definition, GameObject attachment, GameObject gateListener)
    {
        this.definition = definition;
        this.attachment = attachment;
        this.gateListener = gateListener;
        if (definition == null)
            return;
        gameObject.name = definition.Id;
        ResetParts();
        bool allDone = Catalog.GetCompletedObjectiveCount(definition) == Catalog.GetObjectiveCount(definition);
        switch (definition.Type)
        {
        case ContentDefinitionType.Standard:
        case ContentDefinitionType.Other:
            ShowLook(Look.B);
            break;
        case ContentDefinitionType.MissionEvent:
            ShowLook(allDone ? Look.B : Look.A1);
            break;
        case ContentDefinitionType.Keyed:
            ShowLook(allDone ? Look.B : Look.A2);
            break;
        case ContentDefinitionType.ButtonB:
        case ContentDefinitionType.ButtonA:
            ShowLook(allDone ? Look.C : Look.A3);
            break;
        case ContentDefinitionType.Special:
        case ContentDefinitionType.Showcase:
            ShowGate();
            break;
        case ContentDefinitionType.Screen:
            ShowTypeSix();
            break;
        }
        facingTarget = null;
        linkedDefinition = PickLinkedDefinition();
    }

    void ResetParts()
    {
        SetActive(partB, false);
        SetActive(partA, false);
        SetActive(partC, false);
        SetActive(partD, false);
        if (gate != null)
        {
            if (gateUnlockableMarker != null)
                gateUnlockableMarker.SetActive(false);
            gate.SetActive(false);
        }
        SetActive(unlockedExtra, false);
        SetActive(typeSixExtra, false);
        SetActive(pipRoot, false);
    }

    // The first linked id after the first one of kind 0, else the first id.
    ContentDefinition PickLinkedDefinition()
    {
        List<string> ids = definition.LinkedIds;
        if (ids.Count == 0)
            return null;
        for (int i = 0; i + 1 < ids.Count; ++i)
        {
            ContentDefinition d = Catalog.TryGetDefinition(ids[i]);
            if (d != null && d.Type == ContentDefinitionType.Standard)
                return Catalog.TryGetDefinition(ids[i + 1]);
        }
        return Catalog.TryGetDefinition(ids[0]);
    }

    public bool IsShownLocked()
    {
        return !MapNodeServices.RevealAll && !Catalog.IsUnlockable(definition, true);
    }

    public bool IsNodeAvailable()
    {
        return Catalog.IsAvailable(definition);
    }

    public void SetHighlightA(bool on)
    {
        SetActive(highlightA, on);
    }

    public void SetHighlightB(bool on)
    {
        SetActive(highlightB, on);
    }

    public bool HasCompletedTrainingSibling()
    {
        foreach (ContentDefinition d in Catalog.GetDefinitionsInGroupOfType(definition.GroupId, ContentDefinitionType.Keyed))
            if (Catalog.IsCompleted(d))
                return true;
        return false;
    }

    // Once per intro unless the replay switch of the configuration is on.
    public bool NeedsIntro()
    {
        return IsIntroDue(definition);
    }

    public static bool IsIntroDue(ContentDefinition definition)
    {
        if (string.IsNullOrEmpty(definition.IntroId))
            return false;
        if (!SaveManager.Data.claimedIds.Contains(definition.IntroId))
            return true;
        bool replay;
        GameConfig.TryGetBool(ReplayIntroKey, out replay, false);
        return replay;
    }

    public void MarkVisited()
    {
        if (!SaveManager.Data.visitedDefinitionIds.Contains(definition.Id))
            SaveManager.Data.visitedDefinitionIds.Add(definition.Id);
        SaveManager.Save();
    }

    public bool ShouldHighlightAsNext()
    {
        PlayerSaveData data = SaveManager.Data;
        if (data.visitedDefinitionIds.Contains(definition.Id))
            return false;
        if (string.IsNullOrEmpty(definition.PrerequisiteId))
            return data.CountCompletedDefinitions() == 0;
        return string.Equals(data.lastCompletedDefinitionId, definition.PrerequisiteId, StringComparison.Ordinal);
    }

    // Every race entered from the map has the selected rider's two starter
    // variants.
    public static void GrantStarterVariants()
    {
        PlayerSaveData data = SaveManager.Data;
        OwnedItemRecord record = data.FindOwnedItem(0, data.selectedItemIds[0]);
        if (record != null)
            foreach (string variant in StarterVariantIds)
                if (!record.variants.Contains(variant))
                    record.variants.Add(variant);
        LoadoutCheck.CheckSecondSelection(data.GetSelectionNameOrDefault(), false);
    }

    static void SetActive(Component part, bool on)
    {
        if (part != null)
            part.gameObject.SetActive(on);
    }

    static void SetActive(GameObject part, bool on)
    {
        if (part != null)
            part.SetActive(on);
    }
}

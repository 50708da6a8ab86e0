using System.Collections.Generic;
using OrvexEngine;

// The button of one equipped ability item: quads filling with the player's
// charge, a charges label and a trigger. Only the special ability reacts to
// the charge events and can be used.
public class AbilityButtonMeter : BaseBehaviour
{
    public const string SpecialAbilityId = "ability_special";
    public const int AbilityStat = 15;
    public const string FullSequence = "full";
    // [GameObject racer, float level]
    public const string ChargeLevelEvent = "AbilityButtonChargeLevel";
    // [RacerController racer]
    public const string AbilityRequestEvent = "AbilityButtonRequest";
    public const string ChargeGainedEvent = "AbilityButtonChargeGained";
    // no payload
    public const string PlayFullSequenceEvent = "AbilityButtonPlayFull";
    // [GameObject player]
    public const string ReadyEvent = "AbilityButtonReady";
    public const string ChargeChangedEvent = "AbilityButtonChargeChanged";
    // no payload
    public const string FullEvent = "AbilityButtonFull";
    // [GameObject player]
    public const string AbilityUsedEvent = "AbilityButtonUsed";
    // no payload
    public const string AbilityRefusedEvent = "AbilityButtonRefused";

    public ToolkitSprite abilityIcon;
    public ToolkitSprite classIcon;
    public List<MeshFilter> fillMeshes = new List<MeshFilter>();
    public UIItem trigger;
    public GameObject fullMarker;
    public SequencePlayer sequencePlayer;
    public LocalizedTextMesh chargesLabel;
    public List<Vector3[]> baseVertices = new List<Vector3[]>();
    public List<Vector2[]> baseUVs = new List<Vector2[]>();
    public string abilityId;
    public float progress;
    public bool fullAnnounced = true;
    public bool interactive;

    public bool Interactive
    {
        get { return interactive; }
        set { interactive = value; }
    }

    bool IsSpecial
    {
        get { return abilityId == SpecialAbilityId; }
    }

    public override void Start()
    {
        EventBus.AddListener(ChargeLevelEvent, this, OnChargeLevel);
        EventBus.AddListener(RaceSession.RaceStarted, this, p => ShowTrigger());
        EventBus.AddListener(AbilityRequestEvent, this, OnAbilityRequest);
        EventBus.AddListener(ChargeGainedEvent, this, OnChargeGained);
        EventBus.AddListener(PlayFullSequenceEvent, this, p => PlayFull());
        QuadFill.Capture(fillMeshes, baseVertices, baseUVs);
        EventBus.Broadcast(ReadyEvent, RaceSession.PlayerObject);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void SetAbility(string id)
    {
        abilityId = id;
        if (id == null)
        {
            if (trigger != null)
                trigger.onClick = null;
            return;
        }
        GameDataTables tables = GameDataTables.Instance;
        if (tables == null || !HasEntry(tables, id))
        {
            // A button without its game-data entry stays without a tap.
            Debug.LogWarning("AbilityButtonMeter: no game-data entry for the ability " + id);
            return;
        }
        if (abilityIcon != null)
            abilityIcon.SetSprite(id);
        if (IsSpecial && trigger != null)
            trigger.onClick = item => OnTriggered();
    }

    static bool HasEntry(GameDataTables tables, string id)
    {
        for (int table = 0; table < 3; ++table)
            if (tables.TryGetEntry(table, id) != null)
                return true;
        return false;
    }

    public void SetProgress(float level)
    {
        progress = level;
        QuadFill.Apply(fillMeshes, baseVertices, baseUVs, level);
        if (QuadFill.MarkFull(fullMarker, progress, ref fullAnnounced))
        {
            EventBus.Broadcast(FullEvent);
            PlayFull();
        }
    }

    public void RefreshCharges()
    {
        RacerController racer = RaceSession.Instance;
        if (chargesLabel == null || racer == null)
            return;
        chargesLabel.key = racer.abilityCharges.ToString(System.Globalization.CultureInfo.InvariantCulture);
        chargesLabel.Refresh();
    }

    public void ShowTrigger() { SetTriggerActive(true); }
    public void HideTrigger() { SetTriggerActive(false); }

    public void OnTriggered()
    {
        RacerController racer = RaceSession.Instance;
        if (progress >= 1f && racer != null && !racer.abilityBusy && racer.IsAbilityReady())
        {
            if (IsSpecial)
                ++RaceState.abilityUses;
            EventBus.Broadcast(AbilityUsedEvent, RaceSession.PlayerObject);
            racer.abilityCharges -= 1;
            SetProgress(0f);
            PlayerSaveData data = SaveManager.Data;
            if (data != null && abilityId != null)
            {
                var items = new CountedItemTable(data.countedEntries);
                if (items.GetCount(abilityId) > 0)
                    items.Decrement(abilityId);
            }
            fullAnnounced = false;
            return;
        }
        EventBus.Broadcast(AbilityRefusedEvent);
    }

    void OnChargeLevel(EventPayload payload)
    {
        GameObject racer = payload.Get<GameObject>(0);
        if (IsSpecial && racer != null && racer.CompareTag(RacerTags.PlayerTag))
            SetProgress(payload.Get<float>(1));
    }

    void OnAbilityRequest(EventPayload payload)
    {
        RacerController racer = payload.Get<RacerController>(0);
        if (!IsSpecial || racer == null || racer != RaceSession.Instance || racer.abilityCharges <= 0)
            return;
        GameDataTables tables = GameDataTables.Instance;
        DefinitionPair selected = tables != null ? tables.GetSelectedEntries() : null;
        DefinitionEntry definition = selected != null ? selected.first : null;
        if (definition == null || definition.GetStat(AbilityStat) <= 0f)
            return;
        EventBus.Broadcast(ChargeChangedEvent, RaceSession.PlayerObject);
        EventBus.Broadcast(PlayFullSequenceEvent);
    }

    void OnChargeGained(EventPayload payload)
    {
        RacerController racer = payload.Get<RacerController>(0);
        if (racer == null || racer != RaceSession.Instance)
            return;
        racer.abilityCharges += 1;
        EventBus.Broadcast(ChargeChangedEvent, RaceSession.PlayerObject);
    }

    void PlayFull()
    {
        if (sequencePlayer != null)
            sequencePlayer.PlayByName(FullSequence, true);
    }

    void SetTriggerActive(bool active)
    {
        if (trigger != null)
            trigger.gameObject.SetActive(active);
    }
}

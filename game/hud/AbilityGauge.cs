using System.Collections.Generic;
using OrvexEngine;

// The player's ability gauge: quads filling with the reported charge level, a
// full marker announced once per use, and a trigger that uses the ability
// when the player's racer allows it. It hides while the countdown counts
// and shows when the race starts.
public class AbilityGauge : BaseBehaviour
{
    // no payload
    public const string InputOffEvent = "AbilityGaugeInputOff";
    public const string InputOnEvent = "AbilityGaugeInputOn";
    public const string PlayFullSequenceEvent = "AbilityGaugePlayFull";
    // [GameObject player]
    public const string ReadyEvent = "AbilityGaugeReady";
    // no payload
    public const string FullEvent = "AbilityGaugeFull";
    // [GameObject player, string tag]
    public const string AbilityUsedEvent = "AbilityUsed";
    // no payload
    public const string AbilityRefusedEvent = "AbilityRefused";
    public const string FullSequence = "full";

    public GameObject gaugeRoot;
    public List<MeshFilter> fillMeshes = new List<MeshFilter>();
    public GameObject fullMarker;
    public UIItem trigger;
    public SequencePlayer sequencePlayer;
    public List<Vector3[]> baseVertices = new List<Vector3[]>();
    public List<Vector2[]> baseUVs = new List<Vector2[]>();
    public LocalizedTextMesh chargesLabel;
    public float progress;
    public bool fullAnnounced = true;

    public override void Start()
    {
        EventBus.AddListener(CountdownPanel.StartedEvent, this, p => SetActive(gaugeRoot, false));
        EventBus.AddListener(RaceSession.RaceStarted, this, p => SetActive(gaugeRoot, true));
        EventBus.AddListener(ChargeMeter.ChargeFraction, this, OnChargeLevel);
        EventBus.AddListener(InputOffEvent, this, p => SetTapArea(false));
        EventBus.AddListener(InputOnEvent, this, p => SetTapArea(true));
        EventBus.AddListener(PlayFullSequenceEvent, this, p => PlayFull());
        QuadFill.Capture(fillMeshes, baseVertices, baseUVs);
        SetProgress(0f);
        if (trigger != null)
            trigger.onClick += item => OnTriggered();
        EventBus.Broadcast(ReadyEvent, RaceSession.PlayerObject);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    void OnChargeLevel(EventPayload payload)
    {
        if (payload.Get<string>(1) == RacerTags.PlayerTag)
            SetProgress(payload.Get<float>(0));
    }

    public void SetProgress(float level)
    {
        progress = level;
        QuadFill.Apply(fillMeshes, baseVertices, baseUVs, level);
        if (fullMarker != null && QuadFill.MarkFull(fullMarker, level, ref fullAnnounced))
        {
            EventBus.Broadcast(FullEvent);
            PlayFull();
        }
    }

    public void OnTriggered()
    {
        RacerController racer = RaceSession.Instance;
        if (racer == null)
            return;
        if (racer.abilityBusy || !racer.IsAbilityReady())
        {
            EventBus.Broadcast(AbilityRefusedEvent);
            return;
        }
        if (racer.abilityReadyValue < 0f)
            return;
        EventBus.Broadcast(AbilityUsedEvent, RaceSession.PlayerObject, RacerTags.PlayerTag);
        progress = 0f;
        racer.abilityCharges -= 1;
        fullAnnounced = false;
    }

    public void Update()
    {
        RacerController racer = RaceSession.PlayerRacer;
        if (chargesLabel != null && racer != null)
        {
            string text = PlayerNumbers.Whole(racer.abilityCharges);
            if (chargesLabel.key != text)
            {
                chargesLabel.key = text;
                chargesLabel.Refresh();
            }
        }
    }

    void PlayFull()
    {
        if (sequencePlayer != null)
            sequencePlayer.PlayByName(FullSequence, true);
    }

    void SetTapArea(bool enabled)
    {
        Collider area = gaugeRoot != null ? gaugeRoot.GetComponent<Collider>() : null;
        if (area != null)
            area.enabled = enabled;
    }

    static void SetActive(GameObject o, bool active)
    {
        if (o != null)
            o.SetActive(active);
    }
}

using OrvexEngine;

// What a racer brings into a race: its two definitions with their combined
// stats, its health, its ability types and slots, per-slot charges and
// counters. It credits the amounts the racer collects and sends distance
// milestones.
public sealed partial class RacerLoadout : BaseBehaviour
{
    public const int AbilityTypeCount = 6;
    public const int MaxSlotCharge = 5;
    public const float MilestoneStep = 50f;

    public string firstDefinitionId;
    public string secondDefinitionId;
    public ClassAbility.AbilityTypes[] abilityTypes = new ClassAbility.AbilityTypes[AbilityTypeCount];
    public ClassAbility.AbilityTypes[] abilityTypesB = new ClassAbility.AbilityTypes[AbilityTypeCount];
    public int[] slotCharges = new int[3];
    public int[] countersA = new int[10];
    public int[] countersB = new int[5];
    public AbilitySlotSet abilities = new AbilitySlotSet();
    public DefinitionPair definitions;
    // Which HUD proximity marker shows this racer.
    public int markerIndex;
    RacerController controller;
    public int maxHealth;
    public int health;
    public int statusA;
    public float statusB;
    public int statusC;
    public float statusD;
    public int setupValueA;
    public int collected;
    public int statusE;
    public int statusF;
    public int stat1;
    public int stat2;
    public bool flagA;
    public bool flagB;
    public bool flagC;
    public bool flagD;
    public float nextMilestone = MilestoneStep;
    public float distance;

    public override void Awake()
    {
        base.Awake();
        EventBus.AddListener(RaceEvents.TimerCue, this, OnAmountCollected);
        EventBus.AddListener(RaceEvents.DistanceTravelled, this, OnDistance);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    RacerController Controller
    {
        get
        {
            if (controller == null)
                controller = GetComponent<RacerController>();
            return controller;
        }
    }

    public void Setup(LoadoutRecord record, int valueA, int collected)
    {
        firstDefinitionId = record.firstDefinitionId;
        secondDefinitionId = record.secondDefinitionId;
        definitions = GameDataTables.Instance.GetPair(firstDefinitionId, secondDefinitionId);
        for (int i = 0; i < AbilityTypeCount; ++i)
            abilityTypes[i] = i < record.abilityTypes.Count ? record.abilityTypes[i] : default(ClassAbility.AbilityTypes);
        for (int i = 0; i < slotCharges.Length; ++i)
            slotCharges[i] = record.slotValues[i];
        for (int k = 0; k < record.counterValues.Length; ++k)
            countersB[k] = record.counterValues[k];
        int h = (int)GameDataTables.GetCombinedStat(definitions, 0);
        slotCharges[2] = h;
        maxHealth = h;
        health = h;
        setupValueA = valueA;
        this.collected = collected;
        statusE = 0;
        statusA = 0;
        statusB = 0f;
        statusC = 0;
        statusD = 0f;
        RefreshStats();
        Debug.Log("RacerLoadout: " + name + " rides " + firstDefinitionId + " on " + secondDefinitionId +
                  " with " + TakenTypes(record) +
                  ", slots " + string.Join(", ", System.Array.ConvertAll(slotCharges, c => c.ToString())) +
                  ", health " + health);
    }

    string TakenTypes(LoadoutRecord record)
    {
        var taken = new string[Mathf.Min(record.abilityTypes.Count, AbilityTypeCount)];
        for (int i = 0; i < taken.Length; ++i)
            taken[i] = abilityTypes[i].ToString();
        return taken.Length > 0 ? string.Join(", ", taken) : "no abilities";
    }

    public void RefreshStats()
    {
        health = maxHealth;
        stat1 = (int)GameDataTables.GetCombinedStat(definitions, 1);
        stat2 = (int)GameDataTables.GetCombinedStat(definitions, 2);
    }

    public void RaiseStats()
    {
        health = Mathf.Max(maxHealth, health);
        stat1 = Mathf.Max((int)GameDataTables.GetCombinedStat(definitions, 1), stat1);
        stat2 = Mathf.Max((int)GameDataTables.GetCombinedStat(definitions, 2), stat2);
    }

    public bool IsKnockedOut()
    {
        return health < 0;
    }

    public int GetSlotCharge(int i)
    {
        return slotCharges[i];
    }

    public void SetSlotCharge(int i, int value)
    {
        slotCharges[i] = Mathf.Min(value, MaxSlotCharge);
    }

    public void StoreSlotCharge(int i, int value)
    {
        SetSlotCharge(i, value);
    }

    public int GetCounterA(int i)
    {
        return countersA[i];
    }

    public int GetCounterB(int i)
    {
        return countersB[i];
    }

    public void SetCounterB(int i, int value)
    {
        countersB[i] = value;
    }

    public void AddCounterB(int i, int amount)
    {
        countersB[i] += amount;
    }

    public ClassAbility GetAbility(int slot)
    {
        return abilities.Get(slot);
    }

    public ClassAbility GetAbility(string kindName)
    {
        return abilities.Get(KeyedListRegistry.ParseKind(kindName));
    }

    public int GetAbilityCount(int slot)
    {
        return abilities.Get(slot).counter;
    }

    public float GetAbilityStrength(int slot)
    {
        return abilities.Get(slot).GetStrength();
    }

    public float GetAbilityDuration(int slot)
    {
        return abilities.Get(slot).GetDuration();
    }

    public void ResetAbilities()
    {
        abilities.ResetAll();
    }

    public void EnsureAbilities(GameObject host)
    {
        abilities.EnsureAll(host);
        if (host != null)
            Debug.Log("RacerLoadout: " + host.name + " carries the abilities " + SlotKinds());
        EventBus.Broadcast(RaceEvents.AbilitiesReady, host);
    }

    string SlotKinds()
    {
        var kinds = new string[AbilitySlotSet.SlotCount];
        for (int i = 0; i < kinds.Length; ++i)
            kinds[i] = abilities.Get(i) != null ? abilities.Get(i).GetType().Name : "none";
        return string.Join(", ", kinds);
    }

    public const string EnsureAbilitiesRoutine = "EnsureAbilitiesOverFrames";

    // The same spread over frames on the scheduler, started by its name.
    System.Collections.IEnumerator EnsureAbilitiesOverFrames(GameObject host)
    {
        yield return CoroutineScheduler.Instance.StartCoroutine(abilities.EnsureAllRoutine(host));
        EventBus.Broadcast(RaceEvents.AbilitiesReady, host);
    }

    // [target game object, collected amount]
    public void OnAmountCollected(EventPayload payload)
    {
        if (!MatchesOwnGameObject(payload))
            return;
        CountdownValue value = payload.Get<CountdownValue>(1);
        int n = value != null ? (int)value.remaining : 0;
        collected += n;
        EventBus.Broadcast(ProgressEvents.CollectiblePickedUp, CachedGameObject, new CollectiblePickup(n, false),
                           Controller != null ? Controller.GetLaneIndex() : -1);
        if (!CompareTag(RacerTags.PlayerTag))
            return;
        PlayerSaveData data = SaveManager.Data;
        data.SetCounterA(data.counterA + n);
        RaceState.coinsCollected += n;
        var credited = new CountdownValue(n, n);
        credited.tag = value != null ? value.tag : null;
        RacerController racer = Controller;
        EventBus.Broadcast(RaceEvents.AmountCredited, CachedGameObject, credited,
                           racer != null ? racer.GetLaneIndex() : -1);
    }

    // [step, target game object]
    public void OnDistance(EventPayload payload)
    {
        if (payload.Get<GameObject>(1) != CachedGameObject)
            return;
        float step = payload.Get<float>(0);
        distance += step;
        float d;
        if (step > 0f && distance > nextMilestone)
            d = MilestoneStep;
        else if (step < 0f && distance < nextMilestone - MilestoneStep)
            d = -MilestoneStep;
        else
            return;
        EventBus.Broadcast(RaceEvents.DistanceMilestone, CachedGameObject, d);
        nextMilestone += d;
    }
}

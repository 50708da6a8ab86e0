using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using Newtonsoft.Json.Linq;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Decides which power-up a racer receives from a power-up box: a scripted
// hint, a forced kind of the race content, or a weighted pick among the kinds
// whose cooldown has passed. Tuning comes from a JSON document in the player
// preferences. The track pieces know this class's names as PowerUpType
// (PowerupKind), EarlyWeight/LateWeight (weightLow/weightHigh), Cooldown,
// LastUsedTime (lastGrantTime) and Type (kind); CanHandOutAny, IsAvailable,
// IsTypeAllowed, MarkUsed, LoadConfig, AppendLog and SpawnAt are
// CanGrantAny, IsKindAvailable, IsKindEnabled, MarkGranted, LoadTuning,
// AppendDebugLog and SpawnBoxAt.
public sealed class PowerupManager : SingletonBehaviour<PowerupManager>
{
    public const int KindCount = 12;
    public const string TuningKey = "powerup_tuning";
    public const string TuningArrayKey = "kinds";
    public const string WeightLowKey = "weight_low";
    public const string WeightHighKey = "weight_high";
    public const string CooldownKey = "cooldown";
    public const string CooldownBonusKeyA = "powerup_cooldown_bonus_a";
    public const string CooldownBonusKeyB = "powerup_cooldown_bonus_b";
    public const string WeightBonusKeyA = "powerup_weight_bonus_a";
    public const string WeightBonusKeyB = "powerup_weight_bonus_b";
    public const string LogSeparator = " | ";
    public const string RaceBegun = "RaceBegun";
    public const string RaceResultsSaved = "RaceResultsSaved";
    // From this mission stage on the second weight applies.
    public const int LateStage = 3;

    // The kind names in table order, and the kind each one maps to.
    public static readonly string[] KindNames =
    {
        "PowerupA", "PowerupB", "PowerupC", "PowerupD", "PowerupE", "PowerupF",
        "PowerupG", "PowerupH", "PowerupI", "PowerupJ", "PowerupK", "PowerupL",
    };
    static readonly PowerupKind[] KindOfName =
    {
        PowerupKind.Kind11, PowerupKind.Kind0, PowerupKind.Kind1, PowerupKind.Kind2, PowerupKind.Kind8,
        PowerupKind.Kind4, PowerupKind.Kind5, PowerupKind.Kind6, PowerupKind.Kind3, PowerupKind.Kind7,
        PowerupKind.Kind10, PowerupKind.Kind9,
    };

    public struct PowerUpData
    {
        public float cooldown;
        public float weightLow;
        public float weightHigh;
        public float lastGrantTime;
        public PowerupKind kind;

        static bool TakesBonus()
        {
            RaceContentRules content = PowerupServices.CurrentContent;
            return content != null && (content.kind == 4 || content.kind == 5);
        }

        static float ConfigFloat(string key)
        {
            float value;
            return GameConfig.TryGetFloat(key, out value, 0f) ? value : 0f;
        }

        public float GetCooldown()
        {
            float value = cooldown;
            if (TakesBonus())
            {
                if (kind == PowerupKind.Kind1)
                    value += ConfigFloat(CooldownBonusKeyA);
                else if (kind == PowerupKind.Kind11)
                    value += ConfigFloat(CooldownBonusKeyB);
            }
            return value;
        }

        public float GetWeight()
        {
            float value = IsEarlyStage() ? weightLow : weightHigh;
            if (TakesBonus())
            {
                if (kind == PowerupKind.Kind1)
                    value += ConfigFloat(WeightBonusKeyA);
                else if (kind == PowerupKind.Kind11)
                    value += ConfigFloat(WeightBonusKeyB);
            }
            return value;
        }
    }

    public GameObject[] prefabs = new GameObject[0];
    public PowerUpData[] slots = new PowerUpData[KindCount];
    public GameObject boxPrefab;
    public float sinceRaceEvent;
    // While above 0 no grant is made; no grant starts one.
    public float grantCooldown;
    public float unusedLimit = 40.0f;

    public static bool IsEarlyStage()
    {
        return PowerupServices.MissionStage == null || PowerupServices.MissionStage() < LateStage;
    }

    public static PowerupKind KindFromName(string name)
    {
        int index = name != null ? Array.IndexOf(KindNames, name) : -1;
        return index >= 0 ? KindOfName[index] : PowerupKind.None;
    }

    // Letter case is ignored here, unlike KindFromName.
    public static PowerupKind TypeFromName(string name)
    {
        if (name == null)
            return PowerupKind.None;
        for (int i = 0; i < KindNames.Length; ++i)
            if (string.Equals(KindNames[i], name, StringComparison.OrdinalIgnoreCase))
                return KindOfName[i];
        return PowerupKind.None;
    }

    public static string NameOf(PowerupKind kind)
    {
        int index = Array.IndexOf(KindOfName, kind);
        return index >= 0 ? KindNames[index] : kind.ToString();
    }

    public override void Start()
    {
        LoadTuning();
        EventBus.AddListener(RaceBegun, this, payload => sinceRaceEvent = 0f);
        EventBus.AddListener(RaceResultsSaved, this, payload => sinceRaceEvent = 0f);
    }

    public void Update()
    {
        sinceRaceEvent += Time.deltaTime;
        if (grantCooldown > 0f)
            grantCooldown -= Time.deltaTime;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    // A missing or malformed document leaves every record at zero weights and
    // cooldowns; elements past the twelfth are ignored with one warning.
    public void LoadTuning()
    {
        slots = new PowerUpData[KindCount];
        for (int i = 0; i < KindCount; ++i)
            slots[i].kind = (PowerupKind)i;
        JToken document = DataDocument.Read(TuningKey);
        var root = document as JObject;
        if (document != null && root == null)
            Debug.LogError("PowerupManager: \"" + TuningKey + "\" is not a JSON object");
        var array = root != null ? root[TuningArrayKey] as JArray : null;
        if (array == null)
            return;
        if (array.Count > KindCount)
            Debug.LogWarning("PowerupManager: " + array.Count + " tuning records, only " + KindCount + " kinds");
        for (int i = 0; i < array.Count && i < KindCount; ++i)
        {
            var element = array[i] as JObject;
            if (element == null)
                continue;
            slots[i].weightLow = DataDocument.ToFloat(element[WeightLowKey]);
            slots[i].weightHigh = DataDocument.ToFloat(element[WeightHighKey]);
            slots[i].cooldown = DataDocument.ToFloat(element[CooldownKey]);
            slots[i].lastGrantTime = 0f;
        }
    }

    static bool InRange(PowerupKind kind)
    {
        return (int)kind >= 0 && (int)kind < KindCount;
    }

    GameObject PrefabOf(PowerupKind kind)
    {
        int i = (int)kind;
        return prefabs != null && i >= 0 && i < prefabs.Length ? prefabs[i] : null;
    }

    public GameObject TryGrant(PowerupKind kind)
    {
        return Grant(kind, PowerupKind.Kind0);
    }

    // The track pieces' request: a random pick with no weighted kind gives
    // no pickup instead of kind 0.
    public GameObject GetPrefab(PowerupKind kind)
    {
        return Grant(kind, PowerupKind.None);
    }

    GameObject Grant(PowerupKind kind, PowerupKind whenNoWeight)
    {
        if (grantCooldown > 0f || !CanGrantAny())
            return null;
        if (kind == PowerupKind.None)
        {
            PowerupKind picked = PickKind(whenNoWeight);
            if (picked == PowerupKind.None)
                return null;
            MarkGranted(picked);
            return PrefabOf(picked);
        }
        if (!InRange(kind))
        {
            // Only the twelve kinds index the prefab list.
            Debug.LogError("PowerupManager: no power-up kind " + (int)kind);
            return null;
        }
        if (slots[(int)kind].GetWeight() > 0f)
        {
            MarkGranted(kind);
            AppendDebugLog("granted " + NameOf(kind));
            return PrefabOf(kind);
        }
        AppendDebugLog("not granted (no weight) " + NameOf(kind));
        return null;
    }

    public bool CanGrantAny()
    {
        float clock = PowerupServices.Clock;
        RaceContentRules content = PowerupServices.CurrentContent;
        if (content != null && clock < content.powerupStartTime)
            return false;
        foreach (PowerUpData slot in slots)
            if (slot.lastGrantTime == 0f || slot.lastGrantTime + slot.GetCooldown() < clock)
                return true;
        return false;
    }

    public static bool IsKindEnabled(PowerupKind kind)
    {
        if (kind != PowerupKind.Kind9)
            return true;
        return PowerupServices.PlayerMovementState == null || PowerupServices.PlayerMovementState() != 1;
    }

    public bool IsKindAvailable(PowerupKind kind)
    {
        if (!InRange(kind) || !IsKindEnabled(kind))
            return false;
        float clock = PowerupServices.Clock;
        RaceContentRules content = PowerupServices.CurrentContent;
        if (content != null && KindFromName(content.forcedPowerupName) == kind &&
            clock < content.forcedPowerupUnlockTime)
        {
            AppendDebugLog("locked until its unlock time " + content.forcedPowerupName);
            return false;
        }
        PowerUpData slot = slots[(int)kind];
        if (slot.lastGrantTime == 0f)
            return true;
        float since = clock - slot.lastGrantTime;
        if (slot.GetCooldown() < since)
            return true;
        AppendDebugLog(string.Format(CultureInfo.InvariantCulture, "{0} cooling down, {1:0.0} s left",
                                     NameOf(kind), slot.GetCooldown() - since));
        return false;
    }

    public PowerupKind PickKind()
    {
        return PickKind(PowerupKind.Kind0);
    }

    PowerupKind PickKind(PowerupKind whenNoWeight)
    {
        PowerupHint hint = PowerupServices.Hint != null ? PowerupServices.Hint() : null;
        if (hint != null && hint.enabled)
        {
            int roll = Random.Range(0, 99);
            if (roll < hint.chance)
            {
                AppendDebugLog("hint " + NameOf(hint.kind));
                return hint.kind;
            }
        }
        return PickWeighted(whenNoWeight);
    }

    public PowerupKind PickWeightedKind()
    {
        return PickWeighted(PowerupKind.Kind0);
    }

    // The track pieces' weighted pick: None when no kind has weight.
    public PowerupKind PickRandomType()
    {
        return PickWeighted(PowerupKind.None);
    }

    PowerupKind PickWeighted(PowerupKind whenNoWeight)
    {
        RaceContentRules content = PowerupServices.CurrentContent;
        var candidates = new List<PowerUpData>();
        float total = 0f;
        foreach (PowerUpData slot in slots)
        {
            if (!IsKindAvailable(slot.kind))
                continue;
            if (content != null && !string.IsNullOrEmpty(content.forcedPowerupName) &&
                KindFromName(content.forcedPowerupName) == slot.kind)
            {
                float roll = Random.Range(0f, 1f);
                Debug.Log(string.Format(CultureInfo.InvariantCulture, "PowerupManager: forced {0}, roll {1}, chance {2}",
                                        content.forcedPowerupName, roll, content.forcedPowerupChance));
                if (!(content.forcedPowerupChance < roll) && IsEarlyStage())
                {
                    AppendDebugLog("forced " + content.forcedPowerupName);
                    return slot.kind;
                }
            }
            candidates.Add(slot);
            total += slot.GetWeight();
        }
        if (total <= 0f)
        {
            Debug.LogWarning("PowerupManager: no power-up kind has weight; " + NameOf(whenNoWeight) + " given");
            return whenNoWeight;
        }
        float r = Random.Range(0f, total);
        foreach (PowerUpData candidate in candidates)
        {
            float weight = candidate.GetWeight();
            r -= weight;
            if (r < 0f && weight > 0f)
            {
                Debug.Log("PowerupManager: picked " + NameOf(candidate.kind));
                AppendDebugLog("picked " + NameOf(candidate.kind));
                return candidate.kind;
            }
        }
        return PowerupKind.Kind0;
    }

    public void MarkGranted(PowerupKind kind)
    {
        if (InRange(kind))
            slots[(int)kind].lastGrantTime = PowerupServices.Clock;
        grantCooldown = 0f;
    }

    public GameObject SpawnBoxAt(GameObject anchor)
    {
        if (boxPrefab == null || anchor == null)
            return null;
        var box = (GameObject)Instantiate(boxPrefab, anchor.transform.position, Quaternion.identity);
        var component = box.GetComponent<PowerupBox>();
        if (component != null)
            component.Assign(anchor);
        return box;
    }

    public static void AppendDebugLog(string text)
    {
        PowerupServices.DebugLog.Append(PowerupServices.Clock.ToString("0.00", CultureInfo.InvariantCulture))
            .Append(LogSeparator).Append(text).Append('\n');
    }
}

using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

public enum MissionDifficulty
{
    Easy,
    Medium,
    Hard,
    Extreme,
}

public enum MissionGroupKind
{
    Story,
    Event,
    Bonus,
}

public enum MissionTemplateCategory
{
    General,
    Tutorial,
    Story,
}

public enum MissionTemplateMode
{
    None,
    Count,
    Reach,
    Collect,
    Any,
}

// The literal keys of the mission table. Records that share a role share a key.
public static class MissionKeys
{
    public const string Id = "id";
    public const string Title = "title";
    public const string SortOrder = "sort";
    public const string Category = "category";
    public const string Reward = "reward";
    public const string StatKey = "stat";
    public const string Qualifier = "qualifier";
    public const string Target = "target";
    public const string PlayMode = "play_mode";
    public const string Racer = "racer";
    public const string Difficulty = "difficulty";
    public const string ResetsA = "resets_a";
    public const string ResetsB = "resets_b";
    public const string Step = "step";
    public const string Option = "option";
    public const string PerRace = "per_race";
    public const string AtLeast = "at_least";
    public const string ExtraValue = "extra_value";
    public const string TimeLimit = "time_limit";
    public const string Name = "name";
    public const string Details = "details";
    public const string ExtraText = "extra_text";
    public const string ExtraText2 = "extra_text2";
    public const string Icon = "icon";
    public const string AchievementTag = "tag";
    public const string Missions = "missions";
    public const string Kind = "kind";
    public const string TextB = "text_b";
    public const string TextC = "text_c";
    public const string Value = "value";
    public const string TextA = "text_a";
    public const string TextD = "text_d";
    public const string FirstPrerequisite = "requires_finished";
    public const string SecondPrerequisite = "requires_unlocked";
    public const string FlagA = "flag_a";
    public const string FlagB = "flag_b";
    public const string FlagC = "flag_c";
    public const string Mode = "mode";
    public static readonly string[] TemplateValues = { "value_a", "value_b", "value_c", "value_d", "value_e" };
    // The value of a template flag that is set.
    public const string FlagSet = "yes";
}

// One reward bundle of a mission, group, set or rank.
public sealed class MissionReward
{
    public string OwnableId;
    public string ItemId = string.Empty;
    public string OwnedItemId = string.Empty;
    public string SecondaryItemId = string.Empty;
    public int ProgressPoints;
    public int DisplayAmount;
    public int CounterAmount;
    public int CurrencyAmount;
    public int SecondCurrencyAmount;
    public float Multiplier;
    public int ExtraAmount;
    public bool Flag;

    public MissionReward()
    {
    }

    public MissionReward(JToken node)
    {
        JToken value;
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "ownable")))
            OwnableId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "item")))
            ItemId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "owned_item")))
            OwnedItemId = MissionNode.Text(value);
        if (MissionNode.IsPresent(value = MissionNode.Child(node, "secondary_item")))
            SecondaryItemId = MissionNode.Text(value);
        ProgressPoints = MissionNode.Int(node, "points");
        DisplayAmount = MissionNode.Int(node, "display");
        CounterAmount = MissionNode.Int(node, "counter");
        CurrencyAmount = MissionNode.Int(node, "currency");
        SecondCurrencyAmount = MissionNode.Int(node, "second_currency");
        Multiplier = MissionNode.Float(node, "multiplier");
        ExtraAmount = MissionNode.Int(node, "extra");
        Flag = MissionNode.Bool(node, "flag", false);
    }

    // Reward items the player owns already become currency.
    public void ConvertOwnedItems()
    {
        PlayerSaveData data = SaveManager.Data;
        PriceCatalogue prices = PriceCatalogue.Instance;
        if (!string.IsNullOrEmpty(ItemId) && data.HasDefaultVariant(0, ItemId))
        {
            CurrencyAmount += prices.GetItemConversion(ItemId, FirstPriceOf(ItemId));
            ItemId = string.Empty;
        }
        OwnedItemRecord owned = string.IsNullOrEmpty(OwnedItemId) ? null : data.FindOwnedItem(0, OwnedItemId);
        if (owned != null && owned.Counted)
        {
            CurrencyAmount += prices.GetItemConversion(OwnedItemId, FirstPriceOf(OwnedItemId));
            OwnedItemId = string.Empty;
        }
        if (!string.IsNullOrEmpty(SecondaryItemId) && data.HasDefaultVariant(1, SecondaryItemId))
        {
            CurrencyAmount += prices.GetSecondaryConversion(SecondaryItemId);
            SecondaryItemId = string.Empty;
        }
    }

    static string FirstPriceOf(string itemId)
    {
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, itemId);
        return definition != null && definition.Prices.Count > 0 ? definition.Prices[0] : null;
    }

    // Every field but the ownable id, which is cleared.
    public void CopyFrom(MissionReward other)
    {
        OwnableId = null;
        ItemId = other.ItemId;
        OwnedItemId = other.OwnedItemId;
        SecondaryItemId = other.SecondaryItemId;
        ProgressPoints = other.ProgressPoints;
        DisplayAmount = other.DisplayAmount;
        CounterAmount = other.CounterAmount;
        CurrencyAmount = other.CurrencyAmount;
        SecondCurrencyAmount = other.SecondCurrencyAmount;
        Multiplier = other.Multiplier;
        ExtraAmount = other.ExtraAmount;
        Flag = other.Flag;
    }
}

// One mission or achievement definition.
public class MissionData
{
    public MissionGroup Group;
    public string Id;
    public string Title;
    public string Category;
    public string Name;
    public string Details;
    public string Icon;
    public string ExtraText;
    public string ExtraText2;
    public string RequiredPlayModeId;
    public string RequiredRacerId;
    public MissionReward Reward = new MissionReward();
    public string StatKey;
    public string Qualifier = string.Empty;
    public int SortOrder;
    public float Target = 1.0f;
    public MissionDifficulty Difficulty;
    public bool ResetsBetweenRacesA;
    public bool ResetsBetweenRacesB;
    public int Step = -1;
    public bool OptionFlag = true;
    public bool PerRace;
    public bool AtLeast = true;
    public float RaceTimeLimit;
    public int ExtraValue;

    public MissionData()
    {
    }

    public MissionData(JToken node, MissionGroup group)
    {
        Group = group;
        Id = MissionNode.Text(node, MissionKeys.Id);
        Title = MissionNode.Text(node, MissionKeys.Title);
        if (MissionNode.IsPresent(MissionNode.Child(node, MissionKeys.SortOrder)))
            SortOrder = MissionNode.Int(node, MissionKeys.SortOrder);
        Category = MissionNode.Text(node, MissionKeys.Category);
        Reward = new MissionReward(MissionNode.Child(node, MissionKeys.Reward));
        StatKey = MissionNode.Text(node, MissionKeys.StatKey);
        Qualifier = MissionNode.Text(node, MissionKeys.Qualifier) ?? string.Empty;
        Target = 1.0f;
        JToken target = MissionNode.Child(node, MissionKeys.Target);
        if (MissionNode.HasValue(target))
        {
            float parsed;
            Target = float.TryParse(MissionNode.Text(target), NumberStyles.Float, CultureInfo.InvariantCulture, out parsed)
                ? parsed : 1.0f;
        }
        RequiredPlayModeId = MissionNode.Text(node, MissionKeys.PlayMode);
        RequiredRacerId = MissionNode.Text(node, MissionKeys.Racer);
        JToken difficulty = MissionNode.Child(node, MissionKeys.Difficulty);
        if (MissionNode.HasValue(difficulty))
            Difficulty = MissionNode.ParseMember<MissionDifficulty>(MissionNode.Text(difficulty));
        ResetsBetweenRacesA = MissionNode.Bool(node, MissionKeys.ResetsA, false);
        ResetsBetweenRacesB = MissionNode.Bool(node, MissionKeys.ResetsB, false);
        Step = MissionNode.IsPresent(MissionNode.Child(node, MissionKeys.Step)) ? MissionNode.Int(node, MissionKeys.Step) : -1;
        OptionFlag = MissionNode.Bool(node, MissionKeys.Option, false);
        PerRace = MissionNode.Bool(node, MissionKeys.PerRace, false);
        AtLeast = MissionNode.Bool(node, MissionKeys.AtLeast, true);
        ExtraValue = MissionNode.Int(node, MissionKeys.ExtraValue);
        RaceTimeLimit = MissionNode.Float(node, MissionKeys.TimeLimit);
        Name = MissionNode.Text(node, MissionKeys.Name);
        Details = MissionNode.Text(node, MissionKeys.Details);
        ExtraText = MissionNode.Text(node, MissionKeys.ExtraText);
        ExtraText2 = MissionNode.Text(node, MissionKeys.ExtraText2);
        Icon = MissionNode.Text(node, MissionKeys.Icon);
    }

    public MissionData(MissionTemplate template)
    {
        Id = template.Id;
        StatKey = template.StatKey;
        Qualifier = template.Qualifier;
        Target = template.Target;
        AtLeast = true;
    }

    // 1 completed and not yet presented, 2 collected, 0 open.
    public int GetStatus()
    {
        PlayerSaveData data = SaveManager.Data;
        if (data.unannouncedMissionIds.Contains(Id))
            return 1;
        return data.finishedMissionHashes.Contains(GetIdHash()) ? 2 : 0;
    }

    public int GetIdHash()
    {
        return GameUtility.HashString(Id);
    }
}

public sealed class AchievementData : MissionData
{
    public string AchievementTag;

    public AchievementData(JToken node) : base(node, null)
    {
        AchievementTag = MissionNode.Text(node, MissionKeys.AchievementTag);
    }
}

// A group of missions played through as a whole.
public sealed class MissionGroup
{
    public string Id;
    public MissionReward Reward;
    public List<MissionData> Missions = new List<MissionData>();
    public string Name;
    public string Details;
    public MissionGroupKind Kind;

    public MissionGroup(JToken node)
    {
        Id = MissionNode.Text(node, MissionKeys.Id);
        Reward = new MissionReward(MissionNode.Child(node, MissionKeys.Reward));
        JArray missions = MissionNode.Array(node, MissionKeys.Missions);
        if (missions != null)
            foreach (JToken mission in missions)
                Missions.Add(new MissionData(mission, this));
        Name = MissionNode.Text(node, MissionKeys.Name);
        Details = MissionNode.Text(node, MissionKeys.Details);
        string kind = MissionNode.Text(node, MissionKeys.Kind);
        if (!string.IsNullOrEmpty(kind))
            Kind = MissionNode.ParseMember<MissionGroupKind>(kind);
    }
}

// An ordered set of missions of one owner, with a reward of its own.
public sealed class MissionSet
{
    public const string DateFormat = "yyyy-MM-dd HH:mm:ss";

    public string Id;
    public string Name;
    public string Details;
    public string Kind;
    public string TextA;
    public string TextB;
    public string TextC;
    public MissionReward Reward;
    public List<MissionData> Missions = new List<MissionData>();
    public float Value;

    public MissionSet()
    {
    }

    public MissionSet(JToken node)
    {
        Id = MissionNode.Text(node, MissionKeys.Id);
        Name = MissionNode.Text(node, MissionKeys.Name);
        Details = MissionNode.Text(node, MissionKeys.Details);
        Kind = MissionNode.Text(node, MissionKeys.Kind);
        TextA = MissionNode.Text(node, MissionKeys.Racer);
        TextB = MissionNode.Text(node, MissionKeys.TextB);
        TextC = MissionNode.Text(node, MissionKeys.TextC);
        Reward = new MissionReward(MissionNode.Child(node, MissionKeys.Reward));
        Value = MissionNode.Float(node, MissionKeys.Value);
        JArray missions = MissionNode.Array(node, MissionKeys.Missions);
        if (missions != null)
            foreach (JToken mission in missions)
                Missions.Add(new MissionData(mission, null));
    }

    // A date and time of the set's one format; the default date when the text does not match.
    public static DateTime ParseDate(string text)
    {
        DateTime date;
        if (text != null && DateTime.TryParseExact(text, DateFormat, CultureInfo.InvariantCulture,
                                                   DateTimeStyles.AssumeLocal, out date))
            return date;
        Debug.LogError("MissionSet: the date \"" + text + "\" does not match " + DateFormat);
        return default(DateTime);
    }
}

// A goal from which a mission is made on demand.
public sealed class MissionTemplate
{
    public string Id;
    public string Title = string.Empty;
    public string StatKey;
    public string Qualifier = string.Empty;
    public float Target;
    public string TextA;
    public string TextB;
    public string TextC;
    public string TextD;
    public string FirstPrerequisiteId = string.Empty;
    public string SecondPrerequisiteId = string.Empty;
    public bool FlagA;
    public bool FlagB;
    public bool FlagC;
    public float ValueA;
    public float ValueB;
    public float ValueC;
    public float ValueD;
    public float ValueE;
    public MissionTemplateCategory Category = MissionTemplateCategory.Tutorial;
    public MissionTemplateMode Mode = MissionTemplateMode.Any;

    public MissionTemplate()
    {
    }

    public MissionTemplate(JToken node)
    {
        Id = MissionNode.Text(node, MissionKeys.Id);
        Title = MissionNode.Text(node, MissionKeys.Title) ?? string.Empty;
        StatKey = MissionNode.Text(node, MissionKeys.StatKey);
        Qualifier = MissionNode.Text(node, MissionKeys.Qualifier) ?? string.Empty;
        Target = MissionNode.Float(node, MissionKeys.Target);
        TextA = MissionNode.Text(node, MissionKeys.TextA);
        TextB = MissionNode.Text(node, MissionKeys.TextB);
        TextC = MissionNode.Text(node, MissionKeys.TextC);
        TextD = MissionNode.Text(node, MissionKeys.TextD);
        FirstPrerequisiteId = MissionNode.Text(node, MissionKeys.FirstPrerequisite) ?? string.Empty;
        SecondPrerequisiteId = MissionNode.Text(node, MissionKeys.SecondPrerequisite) ?? string.Empty;
        FlagA = MissionNode.Text(node, MissionKeys.FlagA) == MissionKeys.FlagSet;
        FlagB = MissionNode.Text(node, MissionKeys.FlagB) == MissionKeys.FlagSet;
        FlagC = MissionNode.Text(node, MissionKeys.FlagC) == MissionKeys.FlagSet;
        ValueA = MissionNode.Float(node, MissionKeys.TemplateValues[0]);
        ValueB = MissionNode.Float(node, MissionKeys.TemplateValues[1]);
        ValueC = MissionNode.Float(node, MissionKeys.TemplateValues[2]);
        ValueD = MissionNode.Float(node, MissionKeys.TemplateValues[3]);
        ValueE = MissionNode.Float(node, MissionKeys.TemplateValues[4]);
        Category = MissionNode.ParseMemberOr(MissionNode.Text(node, MissionKeys.Category), MissionTemplateCategory.Tutorial);
        Mode = MissionNode.ParseMemberOr(MissionNode.Text(node, MissionKeys.Mode), MissionTemplateMode.Any);
    }
}

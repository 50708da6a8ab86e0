using System.Globalization;
using Newtonsoft.Json.Linq;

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

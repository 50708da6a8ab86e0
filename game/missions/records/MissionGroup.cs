using System.Collections.Generic;
using Newtonsoft.Json.Linq;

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

using Newtonsoft.Json.Linq;

public sealed class AchievementData : MissionData
{
    public string AchievementTag;

    public AchievementData(JToken node) : base(node, null)
    {
        AchievementTag = MissionNode.Text(node, MissionKeys.AchievementTag);
    }
}

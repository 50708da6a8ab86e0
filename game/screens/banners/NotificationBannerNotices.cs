using System.Collections.Generic;
using OrvexEngine;

// What the queue's own handlers push: a completed mission's news and the
// reward notices (kinds 1 to 3 share one id, so a newer one replaces the
// one queued or shown).
public partial class NotificationBannerQueue
{
    // [_, int kind, int type]
    public const string RewardNoticeEvent = "RewardNotice";
    public const string MissionNewsSuffix = "_news";
    public const string MissionNewsTitleKey = "banner_mission_done";
    public const string MissionNewsIcon = "icon_mission";
    public const string RewardNoticeId = "reward_notice";
    public const string LargeRewardNoticeId = "reward_notice_large";
    public const string RewardIcon = "icon_reward";
    public static readonly string[] RewardTitleKeys = { "banner_reward_1", "banner_reward_2", "banner_reward_3", "banner_reward_4" };
    // Placeholder names; the texts write them in braces ("{value}").
    public const string TargetPlaceholder = "value";
    public const string DetailPlaceholder = "detail";

    // Finds a mission by id; the general mission manager unless a test sets it.
    public static System.Func<string, MissionData> FindObjective = id =>
        GeneralMissionManager.Exists ? GeneralMissionManager.Instance.FindMission(id) : null;

    public void OnMissionNews(EventPayload payload)
    {
        AnnounceMission(payload.Get<string>(0));
    }

    void AnnounceMission(string id)
    {
        MissionData objective = FindObjective(id);
        if (objective == null)
            return;
        announcedNews.Add(objective.Id);
        PushBack(objective.Id + MissionNewsSuffix, Localize(MissionNewsTitleKey), ObjectiveText(objective), MissionNewsIcon,
                 NotificationType.MissionNews, true);
    }

    public static string ObjectiveText(MissionData objective)
    {
        var replacements = new Dictionary<string, string>();
        replacements[TargetPlaceholder] = PlayerNumbers.Decimal(objective.Target);
        if (!string.IsNullOrEmpty(objective.Details))
            replacements[DetailPlaceholder] = Localize(objective.Details);
        return LocalizationStringTable.Instance.GetStringWithReplacements(objective.Name, replacements);
    }

    static string Localize(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    public void OnRewardNotice(EventPayload payload)
    {
        int kind = payload.Get<int>(1);
        var type = (NotificationType)payload.Get<int>(2);
        if (kind < 1)
            return;
        if (kind <= 3)
        {
            Color[] colors = { colorA, colorB, colorC };
            PushFrontColored(RewardNoticeId, Localize(RewardTitleKeys[kind - 1]), colors[kind - 1], string.Empty, Color.white,
                             RewardIcon, type, false);
            return;
        }
        PushFrontColored(LargeRewardNoticeId, Localize(RewardTitleKeys[3]), Color.white, string.Empty, Color.white, string.Empty,
                         NotificationType.Reward, false);
    }
}

using System.Collections;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The daily reward records, one stored text per day in day order, read once
// the stored texts are available; and the day the daily screens selected.
public partial class DailyClock
{
    public const string RewardRecordsKey = "daily_reward_records";
    public const string RewardRecordsArray = "records";
    // [int n]: day n (from 1) is selected.
    public const string DaySelectedEvent = "DailyDaySelected";
    public const string FirstDaySelectedEvent = "DailyFirstDaySelected";
    public const string DayClearedEvent = "DailyDayCleared";

    public string[] rewardRecords = new string[0];
    // -1 while no day is selected.
    public int selectedDay = -1;

    void ListenForDaySelection()
    {
        EventBus.AddListener(DaySelectedEvent, this, p => selectedDay = (p.Is<int>(0) ? p.Get<int>(0) : 0) - 1);
        EventBus.AddListener(FirstDaySelectedEvent, this, p => selectedDay = 0);
        EventBus.AddListener(DayClearedEvent, this, p => selectedDay = -1);
        selectedDay = -1;
    }

    // A text that does not parse is logged and leaves no records.
    public IEnumerator LoadRewardRecords()
    {
        while (!GameUtility.Instance.GetLoadResponse().done)
            yield return new WaitForEndOfFrame();
        rewardRecords = ReadRewardRecords(GameUtility.GetPrefString(RewardRecordsKey));
    }

    static string[] ReadRewardRecords(string text)
    {
        if (string.IsNullOrEmpty(text))
            return new string[0];
        JArray records;
        try
        {
            var root = JToken.Parse(text) as JObject;
            records = root != null ? root[RewardRecordsArray] as JArray : null;
        }
        catch (JsonException e)
        {
            Debug.LogError("DailyClock: the reward records do not parse: " + e.Message);
            return new string[0];
        }
        if (records == null)
            return new string[0];
        var result = new string[records.Count];
        for (int i = 0; i < records.Count; ++i)
            result[i] = records[i].Type == JTokenType.String ? (string)records[i] : records[i].ToString(Formatting.None);
        return result;
    }
}

using System;
using System.Globalization;
using Newtonsoft.Json.Linq;

// Holds while the UTC clock lies within [Start, End]. A date that does not
// read becomes the smallest date: a bad end never holds, a bad start has no
// lower bound.
[ConditionType("date_window")]
public class DateWindowCondition : RuleCondition
{
    public DateTime Start = DateTime.MinValue;
    public DateTime End = DateTime.MaxValue;

    public override bool Evaluate()
    {
        DateTime now = RuleManager.UtcNow();
        return now >= Start && now <= End;
    }

    public override void Load(JObject data)
    {
        if (data[RuleKeys.Start] != null)
            Start = ParseDate(data[RuleKeys.Start]);
        if (data[RuleKeys.End] != null)
            End = ParseDate(data[RuleKeys.End]);
    }

    static DateTime ParseDate(JToken token)
    {
        DateTime date;
        string text = token.Type == JTokenType.String ? (string)token : null;
        if (text != null &&
            DateTime.TryParseExact(text, RuleKeys.DateFormat, CultureInfo.InvariantCulture, DateTimeStyles.None, out date))
            return date;
        return DateTime.MinValue;
    }
}

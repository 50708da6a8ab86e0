using Newtonsoft.Json.Linq;
using OrvexEngine;

// Holds when the event was never recorded or was recorded at least Seconds ago.
[ConditionType("cooldown")]
public class CooldownCondition : RuleCondition
{
    public string EventKey;
    public int Seconds;

    public override bool Evaluate()
    {
        RuleManager manager = SingletonBehaviour<RuleManager>.Instance;
        if (manager == null || !manager.HasEventTime(EventKey))
            return true;
        double elapsed = (RuleManager.UtcNow() - manager.GetEventTime(EventKey)).TotalSeconds;
        return elapsed >= Seconds;
    }

    public override void Load(JObject data)
    {
        if (data[RuleKeys.EventKey] != null)
            EventKey = RuleKeys.Text(data, RuleKeys.EventKey);
        var duration = data[RuleKeys.Duration] as JObject;
        if (duration != null)
            Seconds = RuleKeys.Integer(duration, RuleKeys.Minutes) * 60 + RuleKeys.Integer(duration, RuleKeys.Seconds);
    }
}

using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// A named rule: fires once when all its conditions hold, re-arms when they
// stop holding.
public class Rule
{
    public string Name;
    public List<string> Tags = new List<string>();
    public List<RuleCondition> Conditions = new List<RuleCondition>();
    public bool Fired;

    public virtual void Reset()
    {
        Fired = false;
    }

    public virtual bool Fire()
    {
        Debug.Log("Rule fired: " + Name + " of kind " + GetType().Name);
        Fired = true;
        return true;
    }

    public virtual bool AreConditionsMet()
    {
        foreach (RuleCondition condition in Conditions)
            if (!condition.Evaluate())
                return false;
        return true;
    }

    public virtual void Load(JObject data)
    {
        Tags.Clear();
        Conditions.Clear();
        Name = RuleKeys.Text(data, RuleKeys.Name);
        JArray tags = RuleKeys.Array(data, RuleKeys.Tags);
        if (tags != null)
            foreach (JToken tag in tags)
                Tags.Add(tag.Type == JTokenType.String ? (string)tag : tag.ToString());
        JArray conditions = RuleKeys.Array(data, RuleKeys.Conditions);
        RuleManager manager = SingletonBehaviour<RuleManager>.Instance;
        if (conditions == null || manager == null)
            return;
        foreach (JToken element in conditions)
        {
            var item = element as JObject;
            if (item == null)
                continue;
            RuleCondition condition = manager.CreateCondition(RuleKeys.Text(item, RuleKeys.ConditionType));
            if (condition == null)
                continue;
            condition.Load(item);
            Conditions.Add(condition);
        }
    }
}

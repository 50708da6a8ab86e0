using System;
using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// Holds when the current context is one of the listed ones.
[ConditionType("context_list")]
public class ContextListCondition : RuleCondition
{
    public List<string> Contexts = new List<string>();

    public override bool Evaluate()
    {
        RuleManager manager = SingletonBehaviour<RuleManager>.Instance;
        string context = manager != null ? manager.Context : null;
        if (context == null)
            return false;
        foreach (string entry in Contexts)
            if (string.Equals(entry, context, StringComparison.Ordinal))
                return true;
        return false;
    }

    public override void Load(JObject data)
    {
        JArray contexts = RuleKeys.Array(data, RuleKeys.Contexts);
        if (contexts == null)
            return;
        foreach (JToken entry in contexts)
            Contexts.Add(entry.Type == JTokenType.String ? (string)entry : entry.ToString());
    }
}

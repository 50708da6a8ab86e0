using Newtonsoft.Json.Linq;
using OrvexEngine;

// A rule that needs a context evaluation and uses the context up when it
// fires, so one context fires at most one such rule.
[RuleType("context")]
public class ContextRule : Rule
{
    public string Text;

    public override bool AreConditionsMet()
    {
        if (!base.AreConditionsMet())
            return false;
        RuleManager manager = SingletonBehaviour<RuleManager>.Instance;
        return manager != null && manager.Context != null;
    }

    public override bool Fire()
    {
        bool result = base.Fire();
        RuleManager manager = SingletonBehaviour<RuleManager>.Instance;
        if (manager != null)
            manager.Context = null;
        return result;
    }

    public override void Load(JObject data)
    {
        base.Load(data);
        if (data[RuleKeys.ContextText] != null)
            Text = RuleKeys.Text(data, RuleKeys.ContextText);
    }
}

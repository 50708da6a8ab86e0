using System;
using System.Collections.Generic;
using OrvexEngine;

// Evaluates the trigger rules read from the preferences: fires a rule when
// its conditions start holding and re-arms it when they stop. Rule and
// condition kinds are the classes of this assembly that carry a type
// attribute (RuleManagerLoading.cs reads the document).
public partial class RuleManager : SingletonBehaviour<RuleManager>
{
    // The UTC clock the conditions read; a test sets another.
    public static Func<DateTime> UtcNow = () => DateTime.UtcNow;

    readonly Dictionary<string, Type> ruleTypes = new Dictionary<string, Type>();
    readonly Dictionary<string, Type> conditionTypes = new Dictionary<string, Type>();
    readonly List<Rule> rules = new List<Rule>();
    readonly Dictionary<string, DateTime> eventTimes = new Dictionary<string, DateTime>();
    string context;

    public string Context
    {
        get { return context; }
        set { context = value; }
    }

    public List<Rule> Rules
    {
        get { return rules; }
    }

    public override void Start()
    {
        base.Start();
        RegisterConditionTypes();
        RegisterRuleTypes();
        StartCoroutine(LoadRoutine());
    }

    public void RegisterConditionTypes()
    {
        Register<RuleCondition, ConditionTypeAttribute>(conditionTypes);
    }

    public void RegisterRuleTypes()
    {
        Register<Rule, RuleTypeAttribute>(ruleTypes);
    }

    // Only classes of the family are looked at, so the data can name nothing
    // else; a class that cannot be made without arguments is left out.
    void Register<TBase, TAttribute>(Dictionary<string, Type> table) where TAttribute : TypeKeyAttribute
    {
        foreach (Type type in typeof(RuleManager).Assembly.GetTypes())
        {
            if (!typeof(TBase).IsAssignableFrom(type) || type.IsAbstract || type.GetConstructor(Type.EmptyTypes) == null)
                continue;
            foreach (object attribute in type.GetCustomAttributes(false))
            {
                var typed = attribute as TAttribute;
                if (typed != null && typed.Key != null)
                    table[typed.Key] = type;
            }
        }
    }

    public Rule CreateRule(string key)
    {
        return Create<Rule>(ruleTypes, key);
    }

    public RuleCondition CreateCondition(string key)
    {
        return Create<RuleCondition>(conditionTypes, key);
    }

    static T Create<T>(Dictionary<string, Type> table, string key) where T : class
    {
        Type type;
        if (key == null || !table.TryGetValue(key, out type))
            return null;
        return Activator.CreateInstance(type) as T;
    }

    public void EvaluateAll()
    {
        foreach (Rule rule in rules)
        {
            bool met = rule.AreConditionsMet();
            if (met && !rule.Fired)
                rule.Fire();
            else if (!met && rule.Fired)
                rule.Reset();
        }
    }

    public void EvaluateWithContext(string text)
    {
        context = text;
        EvaluateAll();
        context = null;
    }

    // A later record replaces the earlier time: cooldowns count from the last one.
    public void RecordEvent(string key)
    {
        if (key != null)
            eventTimes[key] = UtcNow();
    }

    public bool HasEventTime(string key)
    {
        return key != null && eventTimes.ContainsKey(key);
    }

    public DateTime GetEventTime(string key)
    {
        DateTime time;
        return key != null && eventTimes.TryGetValue(key, out time) ? time : DateTime.MinValue;
    }
}

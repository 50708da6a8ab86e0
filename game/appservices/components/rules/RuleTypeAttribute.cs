using System;

// Registers a rule class under its data key.
[AttributeUsage(AttributeTargets.Class, AllowMultiple = false, Inherited = false)]
public class RuleTypeAttribute : Attribute
{
    readonly string key;

    public RuleTypeAttribute(string key)
    {
        this.key = key;
    }

    public string Key
    {
        get { return key; }
    }
}

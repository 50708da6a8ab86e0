using System;

// Registers a rule condition class under its data key.
[AttributeUsage(AttributeTargets.Class, AllowMultiple = false, Inherited = false)]
public class ConditionTypeAttribute : Attribute
{
    readonly string key;

    public ConditionTypeAttribute(string key)
    {
        this.key = key;
    }

    public string Key
    {
        get { return key; }
    }
}

using System;

// Registers a rule class under its data key.
[AttributeUsage(AttributeTargets.Class, AllowMultiple = false, Inherited = false)]
public class RuleTypeAttribute : TypeKeyAttribute
{
    public RuleTypeAttribute(string key) : base(key)
    {
    }
}

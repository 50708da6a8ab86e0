using System;

// Registers a rule condition class under its data key.
[AttributeUsage(AttributeTargets.Class, AllowMultiple = false, Inherited = false)]
public class ConditionTypeAttribute : TypeKeyAttribute
{
    public ConditionTypeAttribute(string key) : base(key)
    {
    }
}

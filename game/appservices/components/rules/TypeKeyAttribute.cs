using System;

// A class's key in the rules document.
[AttributeUsage(AttributeTargets.Class, AllowMultiple = false, Inherited = false)]
public abstract class TypeKeyAttribute : Attribute
{
    readonly string key;

    protected TypeKeyAttribute(string key)
    {
        this.key = key;
    }

    public string Key
    {
        get { return key; }
    }
}

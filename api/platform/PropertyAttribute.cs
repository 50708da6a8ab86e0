using System;

namespace OrvexEngine
{
    // Base of the attributes that describe how a script field is shown and edited.
    [AttributeUsage(AttributeTargets.Field, Inherited = true, AllowMultiple = false)]
    public abstract class PropertyAttribute : Attribute
    {
        public int order { get; set; }
    }
}

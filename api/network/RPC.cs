using System;

namespace OrvexEngine
{
    // Marks a script method that remote peers may call by name.
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : Attribute
    {
    }
}

using System;

// Marks the methods of a networked object's components that a remote named
// call may reach; nothing else is callable from the other device.
[AttributeUsage(AttributeTargets.Method)]
public sealed class ObserverCallAttribute : Attribute
{
}

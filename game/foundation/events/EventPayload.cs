using System;
using OrvexEngine;

// The arguments of one broadcast. The array is shared, not copied: every
// listener of a broadcast sees the same array.
public struct EventPayload
{
    readonly object[] arguments;

    public EventPayload(object[] arguments)
    {
        this.arguments = arguments;
    }

    public int Count
    {
        get { return arguments != null ? arguments.Length : 0; }
    }

    // A value type matches only its own exact type (an int is not a float nor
    // an enumeration); a class matches itself and its subclasses; null never.
    public bool Is<T>(int index)
    {
        if (index < 0 || index >= Count)
            return false;
        return Matches<T>(arguments[index]);
    }

    public T Get<T>(int index)
    {
        if (index < 0 || index >= Count)
        {
            Debug.LogError("EventPayload: no argument at index " + index + " of this event");
            return default(T);
        }
        object argument = arguments[index];
        if (!Matches<T>(argument))
        {
            Debug.LogError("EventPayload: argument " + index + " is not a " + typeof(T).Name);
            return default(T);
        }
        return (T)argument;
    }

    static bool Matches<T>(object argument)
    {
        if (argument == null)
            return false;
        if (typeof(T).IsValueType)
            return argument.GetType() == typeof(T);
        return argument is T;
    }
}

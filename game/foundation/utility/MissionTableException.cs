using System;

// A mission table that cannot be loaded: an unknown member name or a
// duplicate mission id.
public sealed class MissionTableException : Exception
{
    public MissionTableException(string message) : base(message)
    {
    }
}

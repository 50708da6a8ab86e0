using OrvexEngine;

// The race session's scripted power-up hint.
public sealed class PowerupHint
{
    public bool enabled;
    public float chance;
    public PowerupKind kind;
}

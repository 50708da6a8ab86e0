using OrvexEngine;

public sealed class ReplacementPair
{
    public string Name = string.Empty;
    public string Value = string.Empty;

    public override string ToString()
    {
        return "Replacement " + Name + " " + Value;
    }
}

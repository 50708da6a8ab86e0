// The kinds whose values the mission table lists (kind_values).
public enum ProgressKind
{
    Race,
    Daily,
    Event,
    Bonus,
}

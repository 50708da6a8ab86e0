namespace OrvexEngine
{
    // The named kinds a rule attribute can be given; their names are the rule texts.
    public enum RuleKind
    {
    }
}

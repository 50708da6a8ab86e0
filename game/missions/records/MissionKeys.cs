// The literal keys of the mission table. Records that share a role share a key.
public static class MissionKeys
{
    public const string Id = "id";
    public const string Title = "title";
    public const string SortOrder = "sort";
    public const string Category = "category";
    public const string Reward = "reward";
    public const string StatKey = "stat";
    public const string Qualifier = "qualifier";
    public const string Target = "target";
    public const string PlayMode = "play_mode";
    public const string Racer = "racer";
    public const string Difficulty = "difficulty";
    public const string ResetsA = "resets_a";
    public const string ResetsB = "resets_b";
    public const string Step = "step";
    public const string Option = "option";
    public const string PerRace = "per_race";
    public const string AtLeast = "at_least";
    public const string ExtraValue = "extra_value";
    public const string TimeLimit = "time_limit";
    public const string Name = "name";
    public const string Details = "details";
    public const string ExtraText = "extra_text";
    public const string ExtraText2 = "extra_text2";
    public const string Icon = "icon";
    public const string AchievementTag = "tag";
    public const string Missions = "missions";
    public const string Kind = "kind";
    public const string TextB = "text_b";
    public const string TextC = "text_c";
    public const string Value = "value";
    public const string TextA = "text_a";
    public const string TextD = "text_d";
    public const string FirstPrerequisite = "requires_finished";
    public const string SecondPrerequisite = "requires_unlocked";
    public const string FlagA = "flag_a";
    public const string FlagB = "flag_b";
    public const string FlagC = "flag_c";
    public const string Mode = "mode";
    public static readonly string[] TemplateValues = { "value_a", "value_b", "value_c", "value_d", "value_e" };
    // The value of a template flag that is set.
    public const string FlagSet = "yes";
}

// The kinds of content definitions; the data names them in lower case
// (ContentCatalogText.TypeNames, in value order).
public enum ContentDefinitionType
{
    Standard = 0,
    MissionEvent = 1,
    Special = 2,
    Keyed = 3,
    ButtonB = 4,
    ButtonA = 5,
    Screen = 6,
    Showcase = 7,
    Other = 8,
}

// Which roster entries ResolveEntry collects. The data names the members
// exactly (case-sensitive).
public enum CandidateFilter
{
    Eligible = 0,
    Affordable = 1,
    Owned = 2,
    Named = 3,
    None = 4,
}

// How ResolveEntry ranks the collected entries by the argument's stat.
public enum CandidateRanking
{
    BaseLevel = 0,
    CurrentLevel = 1,
    LastLevel = 2,
}

// The roster tables: riders and the items mounted under them.
public enum RosterTable
{
    Riders = 0,
    Items = 1,
}

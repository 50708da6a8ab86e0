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

// How ResolveEntry ranks the collected entries by the argument's stat.
public enum CandidateRanking
{
    BaseLevel = 0,
    CurrentLevel = 1,
    LastLevel = 2,
}

// The mission manager's ranks.
public interface IRankTable
{
    bool IsReady { get; }
    int GetMaxRankPoints();
    int GetRankForPoints(int points);
}

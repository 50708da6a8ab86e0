// The game-services platform as the achievements report to it.
public interface IAchievementReporter
{
    bool IsAuthenticated { get; }
    void ShowCompletionBanner(bool show);
    void ReportAchievementProgress(string id, double percent);
}

// The native rate-the-app plug-in, which asks the player to rate the game.
public interface IRateAppPlugin
{
    void SetID(string appId);
    void Setup(string appId, string title, string body, string rateLabel, string laterLabel, string noLabel);
    void SetShowAlertThreshold(int threshold);
    void ShowRateAppAlert(bool force);
    bool DidUserPermanentlyDismissAlert();
}

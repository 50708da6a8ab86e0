using System;

// What the rewarded-ads manager asks of the cloud client: its settings, the
// identity login, and the ads binding's placements and events. The manager
// reaches the cloud through this so a test can stand in for it.
public interface IAdsCloud
{
    // The client settings (first, second) and the identity settings with the
    // distribution tag, stored as the cloud manager's own settings.
    void ApplySettings(string clientFirst, string clientSecond, string distributionTag);

    // Subscribes both identity handlers, then logs in by session.
    void Login(Action onLoggedIn, Action<string, string> onLoginError);

    void SubscribeAdState(Action<string, int> handler);
    void SubscribeReward(Action<string, int, string> handler);
    void UnsubscribeReward(Action<string, int, string> handler);

    void StartSession();
    // A placement the service shows without a rectangle.
    void AddPlacement(string name);
    void AddPlacement(string name, int x, int y, int width, int height);
}

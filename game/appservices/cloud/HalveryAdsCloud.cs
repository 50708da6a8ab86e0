using System;
using System.Collections.Generic;

// The cloud client's bindings behind the rewarded-ads manager.
public sealed class HalveryAdsCloud : IAdsCloud
{
    readonly Dictionary<Action<string, int, string>, HalveryAds.RewardChangedHandler> rewardHandlers =
        new Dictionary<Action<string, int, string>, HalveryAds.RewardChangedHandler>();

    public void ApplySettings(string clientFirst, string clientSecond, string distributionTag)
    {
        var identity = new HalveryAppSettings();
        identity.distributionChannel = distributionTag ?? string.Empty;
        // The server environment is the deployment's choice, not an identity
        // text: one configured earlier is kept.
        if (HalveryManager.appSettingsOverride != null)
            identity.environment = HalveryManager.appSettingsOverride.environment;
        HalveryManager.appSettingsOverride = identity;
        // Keys come from configuration: without them the manager keeps its own.
        if (!string.IsNullOrEmpty(clientFirst) && !string.IsNullOrEmpty(clientSecond))
        {
            var credentials = new HalveryAppCredentials();
            credentials.clientId = clientFirst;
            credentials.clientSecret = clientSecond;
            HalveryManager.appCredentialsOverride = credentials;
        }
    }

    bool identitySubscribed;

    // The identity handlers are subscribed once; later runs only log in again.
    public void Login(Action onLoggedIn, Action<string, string> onLoginError)
    {
        if (!identitySubscribed)
        {
            identitySubscribed = true;
            HalveryIdentity.LoggedIn += () => onLoggedIn();
            HalveryIdentity.LoginFailed += (code, message) => onLoginError(code.ToString(), message);
        }
        HalveryIdentity.LoginByMethod(HalveryIdentity.LoginMethod.LoginSession);
    }

    public void SubscribeAdState(Action<string, int> handler)
    {
        HalveryAds.StateChanged += (name, state) => handler(name, (int)state);
    }

    public void SubscribeReward(Action<string, int, string> handler)
    {
        UnsubscribeReward(handler);
        HalveryAds.RewardChangedHandler wrapped = (name, result, data) => handler(name, (int)result, data);
        rewardHandlers[handler] = wrapped;
        HalveryAds.RewardChanged += wrapped;
    }

    public void UnsubscribeReward(Action<string, int, string> handler)
    {
        HalveryAds.RewardChangedHandler wrapped;
        if (rewardHandlers.TryGetValue(handler, out wrapped))
        {
            HalveryAds.RewardChanged -= wrapped;
            rewardHandlers.Remove(handler);
        }
    }

    public void StartSession()
    {
        HalveryAds.StartSession();
    }

    public void AddPlacement(string name)
    {
        HalveryAds.AddPlacement(name, null);
    }

    public void AddPlacement(string name, int x, int y, int width, int height)
    {
        HalveryAds.AddPlacement(name, x, y, width, height);
    }
}

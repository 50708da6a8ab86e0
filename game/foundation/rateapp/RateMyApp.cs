using OrvexEngine;

// The script side of the rate-the-app plug-in. An alert is never asked of a
// plug-in that has not been given the game's identity.
public static class RateMyApp
{
    public const string AppId = "trevan.racing";
    public const string TitleKey = "rate_title";
    public const string BodyKey = "rate_body";
    public const string RateKey = "rate_yes";
    public const string LaterKey = "rate_later";
    public const string NoKey = "rate_no";
    public const int AlertThreshold = 3;
    public const string NotConfiguredWarning = "RateMyApp: SetID or Setup must come before ShowRateAppAlert";

    static bool initialised;

    static IRateAppPlugin Plugin
    {
        get { return FoundationServices.RateAppPlugin; }
    }

    public static bool IsInitialised
    {
        get { return initialised; }
    }

    public static void SetID(string appId)
    {
        initialised = true;
        Plugin.SetID(appId);
    }

    public static void Setup(string appId, string title, string body, string rateLabel, string laterLabel,
                             string noLabel)
    {
        initialised = true;
        Plugin.Setup(appId, title, body, rateLabel, laterLabel, noLabel);
    }

    public static void SetShowAlertThreshold(int threshold)
    {
        Plugin.SetShowAlertThreshold(threshold);
    }

    public static void ShowRateAppAlert(bool force)
    {
        if (!initialised)
        {
            Debug.LogWarning(NotConfiguredWarning);
            return;
        }
        Plugin.ShowRateAppAlert(force);
    }

    public static bool DidUserPermanentlyDismissAlert()
    {
        return Plugin.DidUserPermanentlyDismissAlert();
    }

    // The menu's rate action: the alert texts in the player's language, shown now.
    public static void AskFromMenu()
    {
        LocalizationStringTable texts = LocalizationStringTable.Instance;
        SetShowAlertThreshold(AlertThreshold);
        Setup(AppId, texts.GetString(TitleKey), texts.GetString(BodyKey), texts.GetString(RateKey),
              texts.GetString(LaterKey), texts.GetString(NoKey));
        ShowRateAppAlert(true);
    }
}

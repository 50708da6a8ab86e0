// Events the race HUD's screens and panels broadcast for others to follow.
public static class HudEvents
{
    // [object screen or null, string screen name] optional
    public const string ScreenShown = "HudScreenShown";
    // [string screen name] optional
    public const string ScreenClosed = "HudScreenClosed";
    // [string placement tag]
    public const string AdPlacementAnalytics = "HudAdPlacementShown";
}

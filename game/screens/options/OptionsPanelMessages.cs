// The panel's button messages that no script calls: the UI names them. The
// two share links ask before they open; the reset asks before it wipes.
public partial class OptionsPanel
{
    public const string ShareAKey = "options_share_a";
    public const string ShareBKey = "options_share_b";
    // Loopback addresses: the sample serves every page it links to itself.
    public const string ShareAUrl = "https://127.0.0.1/share/game";
    public const string ShareBUrl = "https://127.0.0.1/share/community";
    public const string ConfirmResetName = "ConfirmReset";
    public const string ShowExtraPopupName = "ShowExtraPopup";

    public void OnShareAClicked()
    {
        if (!busy)
            StartCoroutine(OpenLinkAfterConfirm(Services.Localize(ShareAKey), ShareAUrl));
    }

    public void OnShareBClicked()
    {
        if (!busy)
            StartCoroutine(OpenLinkAfterConfirm(Services.Localize(ShareBKey), ShareBUrl));
    }

    public void OnResetClicked()
    {
        StartCoroutine(ConfirmResetName);
    }

    public void OnAwaitFollowClicked()
    {
        StartCoroutine(AwaitFollowName);
    }

    public void OnExtraPopupMessage()
    {
        StartCoroutine(ShowExtraPopupName);
    }
}

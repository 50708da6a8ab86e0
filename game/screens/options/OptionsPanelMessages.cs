using OrvexEngine;

// The panel's button messages that no script calls: the UI names them. The
// two share links ask before they open; the reset asks before it wipes.
public partial class OptionsPanel
{
    public const string ShareAKey = "options_share_a";
    public const string ShareBKey = "options_share_b";
    // The pages the two share links open are the shipping game's choice,
    // given by its content; without one a link opens nothing.
    public string shareAAddress = string.Empty;
    public string shareBAddress = string.Empty;
    public const string ConfirmResetName = "ConfirmReset";
    public const string ShowExtraPopupName = "ShowExtraPopup";

    public void OnShareAClicked()
    {
        if (!busy && HasAddress(shareAAddress, ShareAKey))
            StartCoroutine(OpenLinkAfterConfirm(Services.Localize(ShareAKey), shareAAddress));
    }

    public void OnShareBClicked()
    {
        if (!busy && HasAddress(shareBAddress, ShareBKey))
            StartCoroutine(OpenLinkAfterConfirm(Services.Localize(ShareBKey), shareBAddress));
    }

    static bool HasAddress(string address, string link)
    {
        if (!string.IsNullOrEmpty(address))
            return true;
        Debug.LogWarning("OptionsPanel: the link " + link + " has no address");
        return false;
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

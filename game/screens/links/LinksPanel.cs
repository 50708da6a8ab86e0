using System;
using System.Collections;
using OrvexEngine;

// Three outside links. Each asks first and opens only when the device is
// online. The addresses are the panel's own constants: nothing the player
// or the data types reaches the opener, which gets the address whole as
// one argument.
public class LinksPanel : MenuPanel
{
    public const string WebsiteAddress = "https://www.trevan-games.example/";
    public const string CommunityAddress = "https://community.trevan-games.example/";
    public const string SupportAddress = "https://support.trevan-games.example/";
    public const string WebsiteMessageKey = "links_website_message";
    public const string CommunityMessageKey = "links_community_message";
    public const string SupportMessageKey = "links_support_message";
    public const string NoConnectionKey = "links_no_connection";

    // The engine's opener; a test watches it.
    public static Action<string> OpenUrl = Application.OpenURL;

    public void OnWebsiteLink(UIItem button)
    {
        StartCoroutine(ConfirmOpenLink(ScreenPopups.Localized(WebsiteMessageKey), WebsiteAddress));
    }

    public void OnCommunityLink(UIItem button)
    {
        StartCoroutine(ConfirmOpenLink(ScreenPopups.Localized(CommunityMessageKey), CommunityAddress));
    }

    public void OnSupportLink(UIItem button)
    {
        StartCoroutine(ConfirmOpenLink(ScreenPopups.Localized(SupportMessageKey), SupportAddress));
    }

    IEnumerator ConfirmOpenLink(string message, string address)
    {
        PopupDescriptor request = ScreenPopups.Confirm(string.Empty, message);
        yield return ScreenPopups.Open(request);
        if (request.result == 1)
            OpenLinkIfOnline(address);
    }

    void OpenLinkIfOnline(string address)
    {
        if (GameUtility.NetworkReachable())
            OpenUrl(address);
        else
            ScreenPopups.Open(ScreenPopups.Message(ScreenPopups.Localized(NoConnectionKey)));
    }
}

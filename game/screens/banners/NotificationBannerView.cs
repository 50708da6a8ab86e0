using System;
using OrvexEngine;

// The objects of one banner type: the root shown while the banner is up, its
// texts, its icon and the player of its show animation (busy while playing).
[Serializable]
public sealed class NotificationBannerView
{
    public const string ShowSequenceName = "show";

    public GameObject Root;
    public LocalizedTextMesh Title;
    public LocalizedTextMesh Body;
    public ToolkitSprite Icon;
    public SequencePlayer Animator;

    public bool IsBusy
    {
        get { return Animator != null && Animator.IsPlaying(); }
    }

    public void PlayShow()
    {
        if (Animator != null)
            Animator.PlayByName(ShowSequenceName, false);
    }

    public void Fill(NotificationBanner banner, Texture[] fallbackIcons)
    {
        if (Icon != null)
            FillIcon(banner.IconName, fallbackIcons);
        if (Title != null)
            FillText(Title, banner.TitleKey, banner.TitleColor);
        if (Body != null)
            FillText(Body, banner.BodyKey, banner.BodyColor);
    }

    void FillIcon(string iconName, Texture[] fallbackIcons)
    {
        if (iconName == null)
        {
            Icon.gameObject.SetActive(false);
            return;
        }
        if (Icon.collection != null && Icon.SetSprite(iconName))
        {
            Icon.gameObject.SetActive(true);
            return;
        }
        Renderer shown = Icon.GetComponent<Renderer>();
        if (shown == null)
            return;
        int index = NotificationBannerQueue.FallbackIconIndex(iconName);
        if (index >= 0 && index < fallbackIcons.Length && fallbackIcons[index] != null)
            shown.material.mainTexture = fallbackIcons[index];
    }

    static void FillText(LocalizedTextMesh text, string key, Color color)
    {
        if (key == null)
        {
            text.gameObject.SetActive(false);
            return;
        }
        text.Key = key;
        text.gameObject.SetActive(true);
        Renderer shown = text.GetComponent<Renderer>();
        if (shown != null)
            shown.material.color = color;
    }
}

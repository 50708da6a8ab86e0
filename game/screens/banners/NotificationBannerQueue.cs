using System;
using System.Collections.Generic;
using OrvexEngine;

// Shows short banners (title, body, icon) one after another in the menus:
// mission news and reward notices. Banners go to the front or the back of
// the queue, one per id; each frame the next one shows in its type's view
// once the previous view's show animation has ended. Frozen during a race.
public partial class NotificationBannerQueue : MonoBehaviour
{
    public const string BannerShownEvent = "NotificationBannerShown";
    public static readonly string[] FallbackIconNames = { "icon_coins", "icon_gems", "icon_tokens" };
    public static readonly int TypeCount = Enum.GetValues(typeof(NotificationType)).Length;

    // Whether a race runs; the queue stands still meanwhile.
    public static Func<bool> InRace = () => SingletonBehaviour<RaceSession>.Exists && SingletonBehaviour<RaceSession>.Instance.racing;

    static Dictionary<string, int> fallbackIndex;

    // One per type; a view without a root drops its banners.
    public NotificationBannerView[] views = new NotificationBannerView[TypeCount];
    public Texture[] fallbackIcons = new Texture[3];
    public Color colorA = Color.white;
    public Color colorB = Color.white;
    public Color colorC = Color.white;
    public readonly List<NotificationBanner> queue = new List<NotificationBanner>();
    public NotificationBanner currentBanner;
    public NotificationBannerView currentView;
    public bool refreshRequested;

    public static int FallbackIconIndex(string iconName)
    {
        if (fallbackIndex == null)
        {
            fallbackIndex = new Dictionary<string, int>();
            for (int i = 0; i < FallbackIconNames.Length; ++i)
                fallbackIndex[FallbackIconNames[i]] = i;
        }
        int index;
        return iconName != null && fallbackIndex.TryGetValue(iconName, out index) ? index : -1;
    }

    public void Awake()
    {
        if (views == null || views.Length != TypeCount)
            Array.Resize(ref views, TypeCount);
        EventBus.AddListener(MissionEvents.MissionCompleted, this, OnMissionNews);
        EventBus.AddListener(RewardNoticeEvent, this, OnRewardNotice);
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public NotificationBanner FindBanner(string id)
    {
        NotificationBanner queued = queue.Find(b => b.Id == id);
        if (queued != null)
            return queued;
        return currentBanner != null && currentBanner.Id == id ? currentBanner : null;
    }

    public bool HasBanner(string id)
    {
        return FindBanner(id) != null;
    }

    public void PushFront(string id, string title, string body, string icon, NotificationType type, bool announce)
    {
        NotificationBanner existing = FindBanner(id);
        if (existing == null)
        {
            Debug.Log("Banners: " + id + " goes to the front");
            queue.Insert(0, new NotificationBanner(id, title, body, icon, type, announce));
        }
        else
        {
            Debug.Log("Banners: " + id + " is queued already, its texts change");
            Revise(existing, title, body, icon);
        }
    }

    public void PushFrontColored(string id, string title, Color titleColor, string body, Color bodyColor, string icon,
                                 NotificationType type, bool announce)
    {
        NotificationBanner existing = FindBanner(id);
        if (existing == null)
        {
            queue.Insert(0, new NotificationBanner(id, title, titleColor, body, bodyColor, icon, type, announce));
            return;
        }
        existing.TitleColor = titleColor;
        existing.BodyColor = bodyColor;
        Revise(existing, title, body, icon);
    }

    public void PushBack(string id, string title, string body, string icon, NotificationType type, bool announce)
    {
        NotificationBanner existing = FindBanner(id);
        if (existing == null)
            queue.Add(new NotificationBanner(id, title, body, icon, type, announce));
        else
            Revise(existing, title, body, icon);
    }

    // A banner on show is filled again on the next frame.
    void Revise(NotificationBanner banner, string title, string body, string icon)
    {
        banner.TitleKey = title;
        banner.BodyKey = body;
        banner.IconName = icon;
        refreshRequested = true;
    }

    public bool IsAnyViewBusy()
    {
        foreach (NotificationBannerView view in views)
        {
            if (view != null && view.IsBusy)
                return true;
        }
        return false;
    }

    public void Update()
    {
        if (InRace())
            return;
        ReadRecordedNews();
        bool busy = IsAnyViewBusy();
        if (currentBanner != null && !busy)
        {
            if (currentView != null && currentView.Root != null)
                currentView.Root.SetActive(false);
            currentBanner = null;
            currentView = null;
        }
        if (refreshRequested && currentBanner != null && currentView != null)
        {
            currentView.Fill(currentBanner, fallbackIcons);
            refreshRequested = false;
        }
        if (!busy && queue.Count > 0)
            ShowNext();
    }

    void ShowNext()
    {
        currentBanner = queue[0];
        queue.RemoveAt(0);
        int type = (int)currentBanner.Type;
        currentView = type >= 0 && type < views.Length ? views[type] : null;
        if (currentView == null || currentView.Root == null)
        {
            currentBanner = null;
            currentView = null;
            return;
        }
        currentView.Fill(currentBanner, fallbackIcons);
        if (currentBanner.AnnounceOnShow)
            EventBus.Broadcast(BannerShownEvent);
        currentView.Root.SetActive(true);
        currentView.PlayShow();
    }
}

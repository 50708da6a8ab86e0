using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// One timed event of the panel: its name, its picture, downloaded once per
// event id, and the days, hours and minutes left until it ends.
public class TimedEventCard : MonoBehaviour
{
    public const string DaysPlaceholder = "days";
    public const string HoursPlaceholder = "hours";
    public const string MinutesPlaceholder = "minutes";
    public const string CountdownKey = "timed_event_time_left";
    public const float CountdownStep = 1f;

    // The event pictures' folder below the content host's address.
    public const string ImageFolder = "events/";
    // Where the event pictures are, the event id following; unset, the
    // content host's folder.
    public static string ImageAddressPrefix;
    public static readonly Dictionary<string, Texture2D> imageCache = new Dictionary<string, Texture2D>();
    // Whether the device reports a network; without one no picture is asked
    // for, and the card's next set-up online tries again.
    public static Func<bool> NetworkReachable =
        () => Application.internetReachability != NetworkReachability.NotReachable;

    public EventWindow entry;
    public DateTime endTime;
    public LocalizedTextMesh countdownText;
    // The event's name, so that cards with like pictures tell apart.
    public LocalizedTextMesh titleText;
    public GameObject placeholder;
    public GameObject image;
    public Action<TimedEventCard> expired;
    // Its press asks the panel to join the card's event.
    public MenuButton joinButton;
    public Action<TimedEventCard> joined;
    public Texture2D appliedImage;
    bool buttonJoined;

    public string ImageAddress
    {
        get { return (ImageAddressPrefix ?? BundleSettings.ContentBase + ImageFolder) + Uri.EscapeDataString(entry.Id); }
    }

    // The events' dates are universal, as the backend writes them; the
    // game's clock is local, so it is turned to universal time before the
    // two are compared, wherever the player lives.
    public static DateTime UniversalNow()
    {
        return GameClock.Now().ToUniversalTime();
    }

    public void Setup(EventWindow shown, Action<TimedEventCard> onExpired)
    {
        Setup(shown, onExpired, null);
    }

    public void Setup(EventWindow shown, Action<TimedEventCard> onExpired, Action<TimedEventCard> onJoin)
    {
        entry = shown;
        endTime = shown.End;
        expired = onExpired;
        joined = onJoin;
        if (titleText != null)
            titleText.Key = shown.Title();
        if (joinButton != null && !buttonJoined)
        {
            buttonJoined = true;
            joinButton.onFire += b => OnJoinPressed();
        }
        Texture2D cached;
        if (imageCache.TryGetValue(shown.Id, out cached))
            ApplyImage(cached, true);
        else
            StartCoroutine(DownloadImage(true));
        StartCoroutine(RunCountdown());
    }

    public void ApplyImage(Texture2D texture, bool apply)
    {
        appliedImage = texture;
        if (!apply || image == null)
            return;
        Renderer shown = image.GetComponent<Renderer>();
        if (shown != null && shown.material != null)
            shown.material.mainTexture = texture;
    }

    public void OnExpired()
    {
        if (expired != null)
            expired(this);
    }

    public void OnJoinPressed()
    {
        if (joined != null)
            joined(this);
    }

    public IEnumerator DownloadImage(bool apply)
    {
        if (!NetworkReachable())
        {
            Debug.Log("TimedEventCard: offline, the placeholder stands for event " + entry.Id);
            yield break;
        }
        string address = ImageAddress;
        Debug.Log(address);
        using (var download = new WWW(address))
        {
            yield return download;
            if (!string.IsNullOrEmpty(download.error))
            {
                Debug.LogError("TimedEventCard: no picture for event " + entry.Id);
                yield break;
            }
            if (placeholder != null)
                placeholder.SetActive(false);
            if (image != null)
                image.SetActive(true);
            Texture2D texture = download.texture;
            imageCache[entry.Id] = texture;
            ApplyImage(texture, apply);
            Debug.Log("TimedEventCard: picture for event " + entry.Id + " shown");
        }
    }

    public IEnumerator RunCountdown()
    {
        while (true)
        {
            TimeSpan left = endTime - UniversalNow();
            if (left.TotalSeconds <= 0)
            {
                OnExpired();
                yield break;
            }
            if (countdownText != null)
                countdownText.Key = CountdownText(left);
            yield return new WaitForSeconds(CountdownStep);
        }
    }

    public static string CountdownText(TimeSpan left)
    {
        return LocalizationStringTable.Instance.GetStringWithReplacements(CountdownKey, new Dictionary<string, string>
        {
            { DaysPlaceholder, left.Days.ToString(CultureInfo.InvariantCulture) },
            { HoursPlaceholder, left.Hours.ToString(CultureInfo.InvariantCulture) },
            { MinutesPlaceholder, left.Minutes.ToString(CultureInfo.InvariantCulture) },
        });
    }
}

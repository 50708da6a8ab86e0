using OrvexEngine;

// A short text over the race HUD: when the event it answers comes, its
// panel shows the text of its key in the player's language for a few
// seconds of the race, then hides again. A second event while it shows
// starts its time afresh. Its time stands while the race is paused: the
// pause menu over the HUD would hide the word for all of it (the other
// player leaving while this one's window was away).
public sealed class HudTextNotice : MonoBehaviour
{
    public const string ShownLog = "HudTextNotice: shows ";
    public const string HiddenLog = "HudTextNotice: hides ";

    public string eventName = string.Empty;
    public string textKey = string.Empty;
    public float seconds = 4f;
    // What shows and hides: the backing and the text under it.
    public GameObject panel;
    public TextLabel label;

    // Seconds of the race left to show; below 0 while hidden.
    float left = -1f;

    public bool Showing
    {
        get { return left >= 0f; }
    }

    public void Awake()
    {
        if (panel != null)
            panel.SetActive(false);
        if (string.IsNullOrEmpty(eventName))
            Debug.LogError("HudTextNotice: " + name + " answers no event");
        else
            EventBus.AddListener(eventName, this, p => Show());
    }

    public void Show()
    {
        if (label != null)
            label.Text = LocalizationStringTable.Instance.GetString(textKey);
        if (panel != null)
            panel.SetActive(true);
        left = seconds;
        Debug.Log(ShownLog + textKey);
    }

    public void Update()
    {
        if (left < 0f || RaceSession.isPausedGlobal)
            return;
        left -= Time.deltaTime;
        if (left > 0f)
            return;
        left = -1f;
        if (panel != null)
            panel.SetActive(false);
        Debug.Log(HiddenLog + textKey);
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}

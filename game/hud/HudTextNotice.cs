using OrvexEngine;

// A short text over the race HUD: when the event it answers comes, its
// panel shows the text of its key in the player's language for a few
// seconds of game time, then hides again. A second event while it shows
// starts its time afresh.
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

    float hideAt = -1f;

    public bool Showing
    {
        get { return hideAt >= 0f; }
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
        hideAt = Time.time + seconds;
        Debug.Log(ShownLog + textKey);
    }

    public void Update()
    {
        if (hideAt < 0f || Time.time < hideAt)
            return;
        hideAt = -1f;
        if (panel != null)
            panel.SetActive(false);
        Debug.Log(HiddenLog + textKey);
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}

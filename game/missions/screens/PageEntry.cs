using OrvexEngine;

// One page of a tap-through series; the scene fills a series' pages.
[System.Serializable]
public sealed class PageEntry
{
    public GameObject page;
    public float duration;
    // The page may show once this is at or below 0.
    public float gate;

    public PageEntry(float duration, GameObject page)
    {
        this.duration = duration;
        this.page = page;
    }
}

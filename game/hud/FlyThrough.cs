using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A scripted fly-through: the mover glides from one point to another over the
// summed lengths of the items, while the items are shown one at a time, each
// when the player moves on from the one before. After the last item and a
// pause the end panel waits for the player's last move on.
public class FlyThrough : MonoBehaviour
{
    public const string RunRoutineName = "Run";

    [System.Serializable]
    public class TimedItem
    {
        public GameObject shown;
        public float length;
        // Above 0 the item still waits; Advance sets the next one's to -1.
        public float time;
    }

    public GameObject mover;
    public GameObject from;
    public GameObject to;
    public List<TimedItem> items = new List<TimedItem>();
    public float duration;
    public int nextItem;
    public bool stop;
    public float endDelay;
    public MenuButton endPanel;
    public GameObject endObject;

    public Coroutine Begin()
    {
        duration = 0f;
        foreach (TimedItem item in items)
        {
            duration += item.length;
            item.time = item.length;
        }
        stop = false;
        return StartCoroutine(RunRoutineName);
    }

    // The player moves on: the item on show goes and the next one may come;
    // after the last one the fly-through ends.
    public void Advance()
    {
        int shownIndex = nextItem - 1;
        if (shownIndex >= 0 && shownIndex < items.Count && items[shownIndex].shown != null)
            items[shownIndex].shown.SetActive(false);
        if (nextItem < items.Count)
        {
            items[nextItem].time = -1f;
            return;
        }
        stop = true;
        StopCoroutine(RunRoutineName);
    }

    void OnEndPanelFired(MenuButton button)
    {
        Advance();
    }

    // A destroyed fly-through leaves its panel.
    public void OnDestroy()
    {
        if (endPanel != null)
            endPanel.onFireLinked -= OnEndPanelFired;
    }

    IEnumerator Run()
    {
        bool finished = false;
        float elapsed = 0f;
        nextItem = 0;
        if (items.Count > 0)
            items[0].time = 0f;
        while (!finished && duration > 0f)
        {
            // Popups on the way may have switched touches off; the player must be able to move on.
            TouchQuery.TouchEnabled = true;
            if (stop)
                yield break;
            yield return new WaitForEndOfFrame();
            if (from != null && to != null)
            {
                elapsed += Time.deltaTime;
                mover.transform.position = Vector3.Lerp(from.transform.position, to.transform.position, elapsed / duration);
            }
            while (nextItem < items.Count)
            {
                if (stop)
                    yield break;
                TimedItem item = items[nextItem];
                if (item.time > 0f)
                    break;
                if (item.shown != null)
                    item.shown.SetActive(true);
                ++nextItem;
            }
            if (nextItem >= items.Count)
                finished = true;
        }
        yield return new WaitForSeconds(endDelay);
        if (endPanel != null)
        {
            // Joins the panel's second callback: a click button or toggle
            // that joined it earlier keeps its handler; a second run does not
            // join twice.
            endPanel.onFireLinked -= OnEndPanelFired;
            endPanel.onFireLinked += OnEndPanelFired;
        }
        if (endObject != null)
            endObject.SetActive(true);
        while (!stop)
            yield return new WaitForEndOfFrame();
    }
}

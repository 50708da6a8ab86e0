using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Steps through pages one tap at a time while a marker travels between two
// anchors with the time spent; a final tap shows the last page's ending.
public class TapThroughPages : BaseBehaviour
{
    // [int pages not yet reached]
    public const string PagesLeftEvent = "TapThroughPagesLeft";
    public const string AdvanceRoutineName = "AdvanceRoutine";
    public const string ClosingSequenceName = "closing";

    public GameObject marker;
    public GameObject startAnchor;
    public GameObject endAnchor;
    public UIItem tapControl;
    public List<PageEntry> pages = new List<PageEntry>();
    public GameObject endObject;
    public float finishDelay;
    public float totalDuration;
    public int index;
    public bool done;

    public override void Start()
    {
        base.Start();
        if (tapControl != null)
            tapControl.onClick = OnTap;
        if (endObject != null)
            endObject.SetActive(true);
        totalDuration = 0f;
        foreach (PageEntry entry in pages)
        {
            totalDuration += entry.duration;
            entry.gate = entry.duration;
        }
        index = 0;
        while (index < pages.Count && pages[index].duration <= 0f)
            ++index;
        for (int i = 0; i < pages.Count; ++i)
            SetShown(i, i < index);
    }

    void SetShown(int i, bool on)
    {
        if (i >= 0 && i < pages.Count && pages[i].page != null)
            pages[i].page.SetActive(on);
    }

    public void MarkDone()
    {
        done = true;
    }

    public void MarkDone(UIItem tapped)
    {
        done = true;
    }

    public void OnTap(UIItem tapped)
    {
        int count = pages.Count;
        if (index < 1)
        {
            if (count > 1)
            {
                SetShown(index, false);
                pages[index + 1].gate = -1f;
            }
            return;
        }
        EventBus.Broadcast(PagesLeftEvent, count - index);
        if (index < count)
        {
            SetShown(index - 1, false);
            pages[index].gate = -1f;
            return;
        }
        done = true;
        StopCoroutine(AdvanceRoutineName);
        for (int i = 0; i < count; ++i)
        {
            pages[i].gate = 0f;
            SetShown(i, true);
            if (i != count - 1)
                SetShown(i, false);
        }
        if (count > 0 && pages[count - 1].page != null)
        {
            var closing = pages[count - 1].page.GetComponent<SequencePlayer>();
            if (closing != null)
                closing.PlayByName(ClosingSequenceName, true);
        }
        if (tapped != null)
            tapped.onClick = MarkDone;
        if (endObject != null)
            endObject.SetActive(true);
    }

    // Started by the screens that show the series.
    public IEnumerator AdvanceRoutine()
    {
        TouchQuery.TouchEnabled = true;
        float elapsed = 0f;
        index = 0;
        if (pages.Count > 0)
            pages[0].gate = 0f;
        if (done)
            yield break;
        while (true)
        {
            yield return new WaitForEndOfFrame();
            if (startAnchor != null && endAnchor != null)
            {
                elapsed += Time.deltaTime;
                if (marker != null && totalDuration > 0f)
                    marker.transform.position = Vector3.Lerp(startAnchor.transform.position, endAnchor.transform.position, elapsed / totalDuration);
            }
            while (!done && index < pages.Count && pages[index].gate <= 0f)
            {
                SetShown(index, true);
                ++index;
            }
            if (index >= pages.Count || totalDuration <= 0f)
                break;
        }
        yield return new WaitForSeconds(finishDelay);
        if (tapControl != null)
            tapControl.onClick = MarkDone;
        if (endObject != null)
            endObject.SetActive(true);
        while (!done)
            yield return null;
    }
}

using System.Collections.Generic;
using OrvexEngine;

// A trigger zone that announces, for the current content, the value its
// keys give: the first tagged entry broadcasts it (with the two curves when
// asked) and disables the zone.
public class ValueZoneTrigger : MonoBehaviour
{
    public const string Tag = "Player";
    public const string CurveValueEvent = "ZoneValueWithCurves";
    public const string ValueEvent = "ZoneValue";

    public List<string> keys = new List<string>();
    public List<ZoneValue> values = new List<ZoneValue>();
    public AnimationCurve firstCurve = new AnimationCurve();
    public AnimationCurve secondCurve = new AnimationCurve();
    public float duration = 2f;
    public bool useCurves;

    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !other.CompareTag(Tag))
            return;
        IContentCatalog catalog = FoundationServices.ContentCatalog;
        string id = catalog != null ? catalog.CurrentContentId : null;
        if (id == null)
            Debug.LogError("ValueZoneTrigger: no definition for the current content");
        else if (HasKey(id))
            Announce(GetValue(id));
        else
            Debug.LogWarning("ValueZoneTrigger: " + id + " has no value in this zone");
        enabled = false;
    }

    void Announce(ZoneValue value)
    {
        if (useCurves)
            EventBus.Broadcast(CurveValueEvent, value, duration, firstCurve, secondCurve);
        else
            EventBus.Broadcast(ValueEvent, value, duration);
    }

    public ZoneValue GetValue(string key)
    {
        int index = keys.IndexOf(key);
        return index >= 0 && index < values.Count ? values[index] : default(ZoneValue);
    }

    public void SetValue(string key, ZoneValue value)
    {
        int index = keys.IndexOf(key);
        if (index >= 0 && index < values.Count)
        {
            values[index] = value;
            return;
        }
        keys.Add(key);
        values.Add(value);
    }

    public bool HasKey(string key)
    {
        return keys.Contains(key);
    }
}

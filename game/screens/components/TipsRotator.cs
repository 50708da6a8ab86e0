using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// A view that shows a few random tips (numbered keys under a prefix) once
// the texts are loaded, then stays on a fixed closing tip. A tip whose key
// names no picture leaves the first view hidden.
public class TipsRotator : BaseBehaviour
{
    public const string KeyFormat = "{0}_{1}";
    public const string FinalKey = "tips_final";
    public const string NoPictureMarker = "_text";
    public const int RandomTips = 4;

    public LocalizedTemplateText first;
    public LocalizedTemplateText second;
    public string keyPrefix = "tip";
    public float interval = 4f;

    public override void Start()
    {
        base.Start();
        SetBoth(string.Empty);
        StartCoroutine(WaitForLocalization());
    }

    public IEnumerator WaitForLocalization()
    {
        while (!LocalizationStringTable.Instance.GetLoadResponse().done)
            yield return new WaitForEndOfFrame();
        StartCoroutine(Rotate());
    }

    public IEnumerator Rotate()
    {
        var keys = new List<string>();
        LocalizationStringTable table = LocalizationStringTable.Instance;
        for (int n = 1;; ++n)
        {
            string key = string.Format(CultureInfo.InvariantCulture, KeyFormat, keyPrefix, n);
            if (!table.HasKey(key))
                break;
            keys.Add(key);
        }
        if (keys.Count == 0)
            yield break;
        int shown = 0;
        while (true)
        {
            if (shown < RandomTips)
            {
                string key = keys[Random.Range(0, keys.Count)];
                SetBoth(key);
                if (first != null)
                    first.gameObject.SetActive(!key.Contains(NoPictureMarker));
                ++shown;
            }
            else
            {
                SetBoth(FinalKey);
            }
            yield return new WaitForSeconds(interval);
        }
    }

    void SetBoth(string key)
    {
        if (first != null)
            first.SetKey(key);
        if (second != null)
            second.SetKey(key);
    }
}

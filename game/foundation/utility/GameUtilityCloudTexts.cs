using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Single texts fetched from the cloud storage into the text store. One fetch
// at a time: a second waits until the first has no pending names.
public sealed partial class GameUtility
{
    const string CloudNamePrefix = "text_";

    public static Coroutine FetchCloudTexts(List<string> names, MonoBehaviour host)
    {
        return host.StartCoroutine(Instance.FetchCloudTextsRoutine(names));
    }

    IEnumerator FetchCloudTextsRoutine(List<string> names)
    {
        ICloudTextStorage cloud = FoundationServices.CloudTexts;
        while (cloud == null || !cloud.IsInitialised)
        {
            yield return new WaitForEndOfFrame();
            cloud = FoundationServices.CloudTexts;
        }
        if (!cloud.IsUserOnline)
        {
            Debug.Log("Cloud texts: the user is not online");
            yield break;
        }
        while (pendingFetches != 0)
            yield return new WaitForEndOfFrame();
        pendingFetches = names.Count;
        cloud.RequestValues(names, OnCloudTexts, OnCloudTextsFailed, () => { });
        while (pendingFetches != 0)
            yield return new WaitForEndOfFrame();
    }

    void OnCloudTexts(Dictionary<string, string> values)
    {
        foreach (KeyValuePair<string, string> entry in values)
        {
            string name = entry.Key.Replace(CloudNamePrefix, string.Empty);
            Debug.Log("Cloud texts: received " + name);
            SetPrefString(name, entry.Value);
            --pendingFetches;
        }
    }

    void OnCloudTextsFailed(string[] names, Enum error)
    {
        foreach (string name in names)
            Debug.LogError("Cloud texts: " + name + " failed: " + error);
        if (names.Length == 0)
        {
            Debug.LogError("Cloud texts: the request failed: " + error);
            pendingFetches = 0;
        }
        else
        {
            pendingFetches -= names.Length;
        }
    }
}

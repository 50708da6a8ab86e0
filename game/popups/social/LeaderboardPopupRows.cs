using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The leaderboard's rows, its messages, the watchdog and the social login.
public partial class LeaderboardPopup
{
    public void OnScoresReceived(List<ScoreEntry> entries)
    {
        requestTimer = 0f;
        ClearRows();
        idle = true;
        SetShown(loadingObject, false);
        Debug.Log(RowsLogText);
        int count = entries != null ? entries.Count : 0;
        int ownIndex = -1;
        GameObject prefab = LoadRowPrefab();
        if (prefab != null && prefab.GetComponent<ScoreRow>() != null)
        {
            string ownId = GetPlayerId();
            for (int i = 0; i < count; ++i)
            {
                ScoreEntry entry = entries[i] ?? new ScoreEntry();
                var made = (GameObject)Instantiate(prefab);
                if (rowParent != null)
                    made.transform.parent = rowParent.transform;
                made.transform.localPosition = Vector3.down * (i * rowSpacing);
                ScoreRow row = made.GetComponent<ScoreRow>();
                row.ownId = ownId;
                row.SetRank(entry.rank);
                row.SetScore(entry.score);
                row.SetUserName(entry.userName);
                row.SetUserId(entry.userId);
                row.SetExtra(entry.extra);
                if (row.IsOwnRow)
                    ownIndex = i;
            }
        }
        else
        {
            Debug.LogError("LeaderboardPopup: no score row prefab at " + rowPrefabPath);
        }
        scrollTarget = ownIndex < 0 ? 0f : Mathf.Min((ownIndex + 1) / (float)count, 1f);
        if (scrollArea != null)
            scrollArea.ContentLength = rowSpacing * (count + 2);
        StartCoroutine(ScrollToTarget(scrollTarget));
    }

    protected virtual GameObject LoadRowPrefab()
    {
        return Resources.Load(rowPrefabPath) as GameObject;
    }

    IEnumerator ScrollToTarget(float target)
    {
        float value = 0f;
        while (value < target)
        {
            value = Mathf.Min(value + 0.01f, target);
            if (scrollArea != null)
                scrollArea.ScrollValue = value;
            yield return new WaitForSeconds(0.01f);
        }
    }

    public void Update()
    {
        if (requestTimer <= 0f)
            return;
        requestTimer -= Time.deltaTime;
        // Reaching exactly 0 counts too, or the watchdog would never fire.
        if (requestTimer <= 0f)
        {
            requestTimer = 0f;
            ShowTimeoutMessage();
            Debug.LogError("LeaderboardPopup: no answer from the score service within " + WatchdogSeconds + " s");
        }
    }

    // The labels take finished text: the key's text of the string table.
    void ShowMessage(string key)
    {
        SetShown(messageRoot, true);
        if (messageRoot == null)
            return;
        string message = LocalizationStringTable.Instance.GetString(key);
        foreach (LocalizedTextMesh text in messageRoot.GetComponentsInChildren<LocalizedTextMesh>(true))
            text.Key = message;
    }

    void ShowState(string key)
    {
        idle = true;
        SetShown(loadingObject, false);
        ShowMessage(key);
    }

    public void ShowTimeoutMessage() { ShowState(TimeoutKey); }
    public void ShowNoConnectionMessage() { ShowState(NoConnectionKey); }
    public void ShowLoginMessage() { ShowState(LoginKey); }
    public void ShowNoPlayerMessage() { ShowState(NoPlayerKey); }
    public void ShowSocialFailedMessage() { ShowState(SocialFailedKey); }
    public void ShowFailureMessage() { ShowState(FailureKey); }

    public static string GetPlayerId()
    {
        if (BackendAdapter.Instance != null)
            return BackendAdapter.Instance.GetUserId();
        return BackendAdapter.DeviceId();
    }

    public static List<string> GetFriendIds()
    {
        if (!SocialConnect.IsLoggedIn)
            return null;
        var ids = new List<string>();
        foreach (FacebookPlayer friend in SingletonBehaviour<FacebookFlow>.Instance.CopyFriends())
        {
            Debug.Log("Leaderboard: friend " + friend.Id);
            ids.Add(friend.Id);
        }
        ids.Add(GetPlayerId());
        return ids;
    }

    IEnumerator SocialLoginPrompt()
    {
        OwnableEntry reward = OwnableCatalog.Instance.TryGetEntry(GameConfig.GetString(SocialLoginRewardPopup.RewardEntryConfigKey));
        if (reward != null && OwnableCatalog.Instance.IsOwned(reward))
        {
            if (!SocialConnect.IsLoggedIn)
                yield return StartCoroutine(SocialConnect.Connect(this, SocialConnect.LogIn, OnLoginFailed, () =>
                {
                    EventBus.Broadcast(PopupEvents.BusyFinished);
                    StartCoroutine(SocialConnect.ShowFailure());
                }));
            yield break;
        }
        if (PopupManager.Instance == null)
        {
            ShowLoginMessage();
            yield break;
        }
        var descriptor = new PopupKind11();
        yield return PopupManager.Instance.Show(descriptor);
        // Dismissed, or not shown at all: the tabs must not stay locked.
        if (descriptor.result != 1)
            ShowLoginMessage();
    }

    public void OnLoginFailed()
    {
        EventBus.Broadcast(PopupEvents.BusyFinished, true);
        StartCoroutine(SocialConnect.ShowFailure());
    }

    void OnSocialLoginChanged(EventPayload payload)
    {
        EventBus.Broadcast(PopupEvents.BusyFinished);
        if (GetFriendIds() != null)
            RequestFriends(ShowTimeoutMessage);
        else if (!idle)
            // A login that ended without success leaves the tabs usable.
            ShowLoginMessage();
    }

    void OnSocialDataFailed(EventPayload payload)
    {
        EventBus.Broadcast(PopupEvents.BusyFinished);
        ShowFailureMessage();
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}

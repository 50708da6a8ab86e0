using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The online scores: the backend's best scores asked for a moment after
// the panel opens; without a network, or when the backend fails, a status
// in the content's place.
public class OnlineScorePanel : MenuPanel
{
    public const float RequestDelay = 0.5f;
    public const int ScoreCount = 10;
    public const string NoNetworkKey = "scores_no_network";
    public const string FailedKey = "scores_failed";

    public GameObject contentObject;
    public GameObject statusObject;
    public string game = BackendAdapter.DatabaseName;
    public List<LeaderboardItem> scores;
    // The request; unset, the backend adapter's top scores for the player.
    public Action<Action<List<LeaderboardItem>>, Action> request;

    public override void SetArguments(EventPayload arguments)
    {
        StartCoroutine(RequestLater());
    }

    IEnumerator RequestLater()
    {
        yield return new WaitForSeconds(RequestDelay);
        if (!GameUtility.NetworkReachable())
        {
            ShowStatus(NoNetworkKey);
            yield break;
        }
        if (request != null)
            request(OnScores, OnScoreError);
        else if (BackendAdapter.Instance != null)
            BackendAdapter.Instance.RequestTopScores(game, BackendAdapter.Instance.GetUserId(), ScoreCount, OnScores, OnScoreError);
        else
            OnScoreError();
    }

    public void OnScores(List<LeaderboardItem> received)
    {
        if (this == null)
            return;
        scores = received ?? new List<LeaderboardItem>();
        SetActive(statusObject, false);
        SetActive(contentObject, true);
        Debug.Log("OnlineScorePanel: " + scores.Count + " scores");
    }

    public void OnScoreError()
    {
        if (this != null)
            ShowStatus(FailedKey);
    }

    public void ShowStatus(string key)
    {
        SetActive(contentObject, false);
        SetActive(statusObject, true);
        if (statusObject != null)
            foreach (LocalizedImage image in statusObject.GetComponentsInChildren<LocalizedImage>(true))
                image.SetKey(key);
        Debug.Log("OnlineScorePanel: status " + key);
    }

    static void SetActive(GameObject shown, bool active)
    {
        if (shown != null)
            shown.SetActive(active);
    }
}

using System;
using System.Collections.Generic;
using OrvexEngine;

// The timed events over the game's backend adapter: an event's results are
// the player's scores in the score game named after the event window.
public sealed class BackendTimedEvents : ITimedEventBackend
{
    // Tests put a stand-in here.
    public static ITimedEventBackend Current = new BackendTimedEvents();

    public void RequestServerTime(Action<DateTime> success, Action failure)
    {
        if (BackendAdapter.Instance == null)
        {
            Debug.LogError("Timed events: no backend adapter for the server time");
            if (failure != null)
                failure();
            return;
        }
        BackendAdapter.Instance.RequestServerTime(success, failure);
    }

    public void RequestEventResults(string windowId, Action<List<EventScore>> success, Action failure)
    {
        BackendServices services = BackendServices.Instance;
        if (BackendAdapter.Instance == null || services == null || !services.IsReady)
        {
            Debug.LogError("Timed events: no backend for the results of " + windowId);
            if (failure != null)
                failure();
            return;
        }
        string userId = BackendAdapter.Instance.GetUserId();
        services.scoreService.GetScoresByUser(windowId, userId, new ResultsCallback(windowId, success, failure));
    }

    sealed class ResultsCallback : IBackendCallback<BackendGame>
    {
        readonly string windowId;
        readonly Action<List<EventScore>> success;
        readonly Action failure;

        public ResultsCallback(string windowId, Action<List<EventScore>> success, Action failure)
        {
            this.windowId = windowId;
            this.success = success;
            this.failure = failure;
        }

        public void OnSuccess(BackendGame game)
        {
            var scores = new List<EventScore>();
            if (game != null)
                foreach (BackendScore score in game.scores)
                    scores.Add(new EventScore { WindowId = windowId, Value = (int)score.value });
            if (success != null)
                success(scores);
        }

        public void OnException(Exception error)
        {
            Debug.LogError("Timed events: the results of " + windowId + " failed: " + (error != null ? error.Message : "no answer"));
            if (failure != null)
                failure();
        }
    }
}

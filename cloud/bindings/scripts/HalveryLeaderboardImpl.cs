using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace Halvery
{
    // The leaderboard's marshalling: requests carry their two caller
    // delegates through native code as handles; the callback that ends a
    // request releases both.
    public static class HalveryLeaderboardImpl
    {
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void SubmitScoreSuccessHandler(IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void MatchmakeSuccessHandler(string scores, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void FetchScoreSuccessHandler(string score, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void FetchScoresSuccessHandler(string scores, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void QueryScoresSuccessHandler(string scores, IntPtr successHandle, IntPtr errorHandle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        public delegate void ErrorHandler(HalveryLeaderboard.Error error, IntPtr successHandle, IntPtr errorHandle);

        static bool initialized;

        // Kept alive for the process: native code holds their addresses.
        static readonly SubmitScoreSuccessHandler onSubmitted = OnSubmitScoreSuccess;
        static readonly MatchmakeSuccessHandler onMatchmade = OnMatchmakeSuccess;
        static readonly FetchScoreSuccessHandler onFetchedScore = OnFetchScoreSuccess;
        static readonly FetchScoresSuccessHandler onFetchedScores = OnFetchScoresSuccess;
        static readonly QueryScoresSuccessHandler onQueried = OnQueryScoresSuccess;
        static readonly ErrorHandler onError = OnError;

        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_initalize();
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_destroy();
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_set_callbacks(SubmitScoreSuccessHandler submitted,
                                                              MatchmakeSuccessHandler matchmade,
                                                              FetchScoreSuccessHandler fetchedScore,
                                                              FetchScoresSuccessHandler fetchedScores,
                                                              QueryScoresSuccessHandler queried,
                                                              ErrorHandler error);
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_submit_score(string score, IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_submit_scores(string batch, IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_matchmake(string leaderboardId, string levelId, int offset,
                                                          uint amount, IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_fetch_score(string leaderboardId, string levelId,
                                                            IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_fetch_scores(string accountIds, string leaderboardId, string levelId,
                                                             IntPtr successHandle, IntPtr errorHandle);
        [DllImport("__Internal")]
        static extern void _halvery_leaderboard_query_scores(ref HalveryLeaderboardQueryParam param,
                                                             IntPtr successHandle, IntPtr errorHandle);

        public static void Initialize()
        {
            if (initialized)
                return;
            initialized = true;
            _halvery_leaderboard_initalize();
            _halvery_leaderboard_set_callbacks(onSubmitted, onMatchmade, onFetchedScore, onFetchedScores, onQueried,
                                               onError);
        }

        public static void Destroy()
        {
            if (!initialized)
                return;
            initialized = false;
            _halvery_leaderboard_destroy();
        }

        public static void SubmitScore(HalveryScore score, HalveryLeaderboard.SubmitScoreCallback onSuccess,
                                       HalveryLeaderboard.ErrorCallback onError)
        {
            _halvery_leaderboard_submit_score(score.ToJson(), HalveryHandles.Pin(onSuccess),
                                              HalveryHandles.Pin(onError));
        }

        public static void SubmitScores(List<HalveryScore> scores, HalveryLeaderboard.SubmitScoreCallback onSuccess,
                                        HalveryLeaderboard.ErrorCallback onError)
        {
            var texts = new List<string>();
            foreach (HalveryScore score in scores)
                texts.Add(score.ToJson());
            _halvery_leaderboard_submit_scores(HalveryJson.Serialize(texts), HalveryHandles.Pin(onSuccess),
                                               HalveryHandles.Pin(onError));
        }

        public static void Matchmake(string leaderboardId, string levelId, int offset, uint amount,
                                     HalveryLeaderboard.MatchmakeCallback onSuccess,
                                     HalveryLeaderboard.ErrorCallback onError)
        {
            _halvery_leaderboard_matchmake(leaderboardId, levelId, offset, amount, HalveryHandles.Pin(onSuccess),
                                           HalveryHandles.Pin(onError));
        }

        public static void FetchScore(string leaderboardId, string levelId,
                                      HalveryLeaderboard.FetchScoreCallback onSuccess,
                                      HalveryLeaderboard.ErrorCallback onError)
        {
            _halvery_leaderboard_fetch_score(leaderboardId, levelId, HalveryHandles.Pin(onSuccess),
                                             HalveryHandles.Pin(onError));
        }

        public static void FetchScores(List<string> accountIds, string leaderboardId, string levelId,
                                       HalveryLeaderboard.FetchScoresCallback onSuccess,
                                       HalveryLeaderboard.ErrorCallback onError)
        {
            _halvery_leaderboard_fetch_scores(HalveryJson.Serialize(accountIds), leaderboardId, levelId,
                                              HalveryHandles.Pin(onSuccess), HalveryHandles.Pin(onError));
        }

        public static void QueryScores(HalveryLeaderboardQueryParam param,
                                       HalveryLeaderboard.QueryScoresCallback onSuccess,
                                       HalveryLeaderboard.ErrorCallback onError)
        {
            _halvery_leaderboard_query_scores(ref param, HalveryHandles.Pin(onSuccess), HalveryHandles.Pin(onError));
        }

        // The success delegate, when it is of the expected type, hears the
        // answer and lets its handle go; the error handle goes either way.
        static void Answer<TCallback>(IntPtr successHandle, IntPtr errorHandle, Action<TCallback> invoke)
            where TCallback : class
        {
            var callback = HalveryHandles.Peek(successHandle) as TCallback;
            if (callback != null)
            {
                HalveryHandles.Take(successHandle);
                invoke(callback);
            }
            HalveryHandles.Take(errorHandle);
        }

        static void OnSubmitScoreSuccess(IntPtr successHandle, IntPtr errorHandle)
        {
            Answer<HalveryLeaderboard.SubmitScoreCallback>(successHandle, errorHandle, callback => callback());
        }

        static void OnFetchScoreSuccess(string text, IntPtr successHandle, IntPtr errorHandle)
        {
            Answer<HalveryLeaderboard.FetchScoreCallback>(
                successHandle, errorHandle,
                callback => callback(ReadScore(HalveryJson.Parse(text) as Dictionary<string, object>)));
        }

        static void OnMatchmakeSuccess(string text, IntPtr successHandle, IntPtr errorHandle)
        {
            Answer<HalveryLeaderboard.MatchmakeCallback>(successHandle, errorHandle,
                                                         callback => callback(ReadScores(text)));
        }

        static void OnFetchScoresSuccess(string text, IntPtr successHandle, IntPtr errorHandle)
        {
            Answer<HalveryLeaderboard.FetchScoresCallback>(successHandle, errorHandle,
                                                           callback => callback(ReadScores(text)));
        }

        static void OnQueryScoresSuccess(string text, IntPtr successHandle, IntPtr errorHandle)
        {
            Answer<HalveryLeaderboard.QueryScoresCallback>(successHandle, errorHandle,
                                                           callback => callback(ReadScores(text)));
        }

        static void OnError(HalveryLeaderboard.Error error, IntPtr successHandle, IntPtr errorHandle)
        {
            Answer<HalveryLeaderboard.ErrorCallback>(errorHandle, successHandle, callback => callback(error));
        }

        // An array of score objects; anything else is no entries.
        static List<HalveryLeaderboardScore> ReadScores(string text)
        {
            var scores = new List<HalveryLeaderboardScore>();
            var list = HalveryJson.Parse(text) as List<object>;
            if (list == null)
                return scores;
            foreach (object element in list)
            {
                var entry = element as Dictionary<string, object>;
                if (entry == null)
                    return new List<HalveryLeaderboardScore>();
                scores.Add(ReadScore(entry));
            }
            return scores;
        }

        // A score object; no dictionary gives an entry with nothing set.
        static HalveryLeaderboardScore ReadScore(Dictionary<string, object> entry)
        {
            var result = new HalveryLeaderboardScore();
            if (entry == null)
                return result;
            foreach (KeyValuePair<string, object> member in entry)
            {
                switch (member.Key)
                {
                    case "_levelId": result.score.levelId = member.Value as string; break;
                    case "_accountId": result.score.accountId = member.Value as string; break;
                    case "_rank": result.rank = (int)ToLong(member.Value); break;
                    case "_points": result.score.points = ToLong(member.Value); break;
                    case "_properties": result.score.properties = ReadProperties(member.Value); break;
                }
            }
            return result;
        }

        static long ToLong(object value)
        {
            if (value is long)
                return (long)value;
            if (value is double)
                return (long)(double)value;
            return 0;
        }

        static Dictionary<string, string> ReadProperties(object value)
        {
            var members = value as Dictionary<string, object>;
            if (members == null)
                return null;
            var properties = new Dictionary<string, string>();
            foreach (KeyValuePair<string, object> member in members)
            {
                var text = member.Value as string;
                if (text == null)
                    return null;
                properties[member.Key] = text;
            }
            return properties;
        }
    }
}

using System;
using System.Runtime.InteropServices;
using OrvexEngine;

// Lobbies: joining one to wait for a match, leaving it, listing them. Each
// call carries its handler through native code; the result arrives inside
// the manager's update.
public class HalveryOnlineMatchmaker : MonoBehaviour
{
    [StructLayout(LayoutKind.Sequential)]
    public struct Response
    {
        [MarshalAs(UnmanagedType.LPStr)]
        public string message;
        public int code;
    }

    public delegate void JoinLobbyHandler(Response response, string[] accountIds, string flowId);
    public delegate void LeaveLobbyHandler(Response response);
    public delegate void FetchLobbiesHandler(Response response, string[] lobbyNames);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedJoinLobbyCallback(IntPtr handlerId, Response response, string accountIds,
                                                    string flowId);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedLeaveLobbyCallback(IntPtr handlerId, Response response);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedFetchLobbiesCallback(IntPtr handlerId, Response response, string lobbyNames);

    static bool initialized;

    // Kept alive for the process: native code holds their addresses.
    static readonly UnmanagedJoinLobbyCallback onJoined = OnJoinLobbyCallback;
    static readonly UnmanagedLeaveLobbyCallback onLeft = OnLeaveLobbyCallback;
    static readonly UnmanagedFetchLobbiesCallback onFetched = OnFetchLobbiesCallback;

    [DllImport("__Internal")]
    static extern void _halvery_onlinematchmaker_initialize();
    [DllImport("__Internal")]
    static extern void _halvery_onlinematchmaker_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_onlinematchmaker_setCallbacks(UnmanagedJoinLobbyCallback joinLobby,
                                                              UnmanagedLeaveLobbyCallback leaveLobby,
                                                              UnmanagedFetchLobbiesCallback fetchLobbies);
    [DllImport("__Internal")]
    static extern void _halvery_onlinematchmaker_joinlobby(string lobbyName, int timeout, IntPtr handlerId);
    [DllImport("__Internal")]
    static extern void _halvery_onlinematchmaker_leavelobby(string lobbyName, IntPtr handlerId);
    [DllImport("__Internal")]
    static extern void _halvery_onlinematchmaker_fetchLobbies(IntPtr handlerId);

    public static void Initialize()
    {
        HalveryLog.Log("HalveryOnlineMatchmaker: Initialize");
        if (initialized)
            return;
        HalveryLog.Log("HalveryOnlineMatchmaker: initialising the native matchmaker");
        _halvery_onlinematchmaker_initialize();
        _halvery_onlinematchmaker_setCallbacks(onJoined, onLeft, onFetched);
        initialized = true;
    }

    public static void JoinLobby(string lobbyName, int timeout, JoinLobbyHandler handler)
    {
        _halvery_onlinematchmaker_joinlobby(lobbyName, timeout, HalveryHandles.Pin(handler));
    }

    public static void LeaveLobby(string lobbyName, LeaveLobbyHandler handler)
    {
        _halvery_onlinematchmaker_leavelobby(lobbyName, HalveryHandles.Pin(handler));
    }

    public static void FetchLobbies(FetchLobbiesHandler handler)
    {
        _halvery_onlinematchmaker_fetchLobbies(HalveryHandles.Pin(handler));
    }

    void Start()
    {
        Initialize();
    }

    void OnDestroy()
    {
        if (!Application.isEditor && initialized)
            _halvery_onlinematchmaker_destroy();
    }

    static void OnJoinLobbyCallback(IntPtr handlerId, Response response, string accountIds, string flowId)
    {
        HalveryLog.Log("HalveryOnlineMatchmaker: lobby joined, code " + response.code);
        var handler = HalveryHandles.Peek(handlerId) as JoinLobbyHandler;
        if (handler == null)
            return;
        handler(response, HalveryJson.ParseTexts(accountIds) ?? new string[0], flowId);
        HalveryHandles.Take(handlerId);
    }

    static void OnLeaveLobbyCallback(IntPtr handlerId, Response response)
    {
        HalveryLog.Log("HalveryOnlineMatchmaker: lobby left, code " + response.code);
        var handler = HalveryHandles.Peek(handlerId) as LeaveLobbyHandler;
        if (handler == null)
            return;
        handler(response);
        HalveryHandles.Take(handlerId);
    }

    static void OnFetchLobbiesCallback(IntPtr handlerId, Response response, string lobbyNames)
    {
        HalveryLog.Log("HalveryOnlineMatchmaker: lobbies listed, code " + response.code);
        var handler = HalveryHandles.Peek(handlerId) as FetchLobbiesHandler;
        if (handler == null)
            return;
        handler(response, HalveryJson.ParseTexts(lobbyNames) ?? new string[0]);
        HalveryHandles.Take(handlerId);
    }
}

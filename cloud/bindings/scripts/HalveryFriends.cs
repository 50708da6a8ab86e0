using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// The player's links to social networks and the account's friends for the
// game's scripts. The native client is made on first use; each request's
// two delegates travel through native code as handles that the request's
// last callback releases.
public class HalveryFriends : MonoBehaviour
{
    public enum ConnectionError
    {
        InvalidSocialNetwork = 1,
        ConnectInProgress = 2,
        ConnectFailed = 3,
    }

    public enum IsConnectedError
    {
        InvalidSocialNetwork = 1,
        NotConnected = 2,
        NotLoggedIn = 3,
        UserMismatch = 4,
    }

    public enum GetFriendsError
    {
        UnexpectedResponse = 1,
        RequestFailed = 2,
    }

    public delegate void ConnectSuccessHandler(HalverySocialNetworkProfile socialProfile);
    public delegate void ConnectErrorHandler(HalverySocialNetworkProfile.SocialNetwork network, ConnectionError error);
    public delegate void IsConnectedSuccessHandler(HalverySocialNetworkProfile accountProfile,
                                                   HalverySocialNetworkProfile socialProfile,
                                                   HalverySocialNetworkProfile.SocialNetwork network);
    public delegate void IsConnectedErrorHandler(HalverySocialNetworkProfile accountProfile,
                                                 HalverySocialNetworkProfile socialProfile,
                                                 HalverySocialNetworkProfile.SocialNetwork network,
                                                 IsConnectedError error);
    public delegate void GetFriendsSuccessHandler(List<HalveryUser> friends);
    public delegate void GetFriendsErrorHandler(GetFriendsError error);
    public delegate void DisconnectSuccessHandler(HalverySocialNetworkProfile.SocialNetwork network);
    public delegate void DisconnectErrorHandler(HalverySocialNetworkProfile.SocialNetwork network);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedConnectSuccessHandler(string socialProfile, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedConnectErrorHandler(int network, int error, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedIsConnectedSuccessHandler(string accountProfile, string socialProfile, int network,
                                                     IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedIsConnectedErrorHandler(string accountProfile, string socialProfile, int network, int error,
                                                   IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedGetFriendsSuccessHandler(string friends, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedGetFriendsErrorHandler(int error, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedDisconnectSuccessHandler(int network, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedDisconnectErrorHandler(int network, IntPtr successHandle, IntPtr errorHandle);

    static bool initialized;
    static readonly UnmanagedConnectSuccessHandler connectSuccess = OnConnectSuccess;
    static readonly UnmanagedConnectErrorHandler connectError = OnConnectError;
    static readonly UnmanagedIsConnectedSuccessHandler isConnectedSuccess = OnIsConnectedSuccess;
    static readonly UnmanagedIsConnectedErrorHandler isConnectedError = OnIsConnectedError;
    static readonly UnmanagedGetFriendsSuccessHandler getFriendsSuccess = OnGetFriendsSuccess;
    static readonly UnmanagedGetFriendsErrorHandler getFriendsError = OnGetFriendsError;
    static readonly UnmanagedDisconnectSuccessHandler disconnectSuccess = onDisconnectSuccess;
    static readonly UnmanagedDisconnectErrorHandler disconnectError = onDisconnectError;

    [DllImport("__Internal")]
    static extern void _halvery_friends_initialize();
    [DllImport("__Internal")]
    static extern void _halvery_friends_setCallbacks(UnmanagedConnectSuccessHandler connectSuccess,
                                                     UnmanagedConnectErrorHandler connectError,
                                                     UnmanagedIsConnectedSuccessHandler isConnectedSuccess,
                                                     UnmanagedIsConnectedErrorHandler isConnectedError,
                                                     UnmanagedGetFriendsSuccessHandler getFriendsSuccess,
                                                     UnmanagedGetFriendsErrorHandler getFriendsError,
                                                     UnmanagedDisconnectSuccessHandler disconnectSuccess,
                                                     UnmanagedDisconnectErrorHandler disconnectError);
    [DllImport("__Internal")]
    static extern void _halvery_friends_is_connected(IntPtr successHandle, IntPtr errorHandle, int network);
    [DllImport("__Internal")]
    static extern void _halvery_friends_connect(IntPtr successHandle, IntPtr errorHandle, int network);
    [DllImport("__Internal")]
    static extern void _halvery_friends_disconnect(IntPtr successHandle, IntPtr errorHandle, int network);
    [DllImport("__Internal")]
    static extern void _halvery_friends_get_friends(IntPtr successHandle, IntPtr errorHandle);
    [DllImport("__Internal")]
    static extern void _halvery_friends_destroy();

    public static void Initialize()
    {
        if (initialized)
            return;
        _halvery_friends_initialize();
        _halvery_friends_setCallbacks(connectSuccess, connectError, isConnectedSuccess, isConnectedError,
                                      getFriendsSuccess, getFriendsError, disconnectSuccess, disconnectError);
        initialized = true;
    }

    public static void IsConnected(HalverySocialNetworkProfile.SocialNetwork network,
                                   IsConnectedSuccessHandler onSuccess, IsConnectedErrorHandler onError)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_friends_is_connected(success, error, (int)network);
    }

    public static void Connect(HalverySocialNetworkProfile.SocialNetwork network, ConnectSuccessHandler onSuccess,
                               ConnectErrorHandler onError)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_friends_connect(success, error, (int)network);
    }

    public static void Disconnect(HalverySocialNetworkProfile.SocialNetwork network, DisconnectSuccessHandler onSuccess,
                                  DisconnectErrorHandler onError)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_friends_disconnect(success, error, (int)network);
    }

    public static void GetFriends(GetFriendsSuccessHandler onSuccess, GetFriendsErrorHandler onError)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_friends_get_friends(success, error);
    }

    void OnDestroy()
    {
        if (!Application.isEditor && initialized)
        {
            _halvery_friends_destroy();
            initialized = false;
        }
    }

    static void OnConnectSuccess(string socialProfile, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(successHandle) as ConnectSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (callback != null)
            callback(HalverySocialNetworkProfile.FromJson(socialProfile));
    }

    static void OnConnectError(int network, int error, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(errorHandle) as ConnectErrorHandler;
        HalveryHandles.Take(successHandle);
        if (callback != null)
            callback((HalverySocialNetworkProfile.SocialNetwork)network, (ConnectionError)error);
    }

    static void OnIsConnectedSuccess(string accountProfile, string socialProfile, int network, IntPtr successHandle,
                                     IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(successHandle) as IsConnectedSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (callback != null)
            callback(HalverySocialNetworkProfile.FromJson(accountProfile),
                     HalverySocialNetworkProfile.FromJson(socialProfile), (HalverySocialNetworkProfile.SocialNetwork)network);
    }

    static void OnIsConnectedError(string accountProfile, string socialProfile, int network, int error,
                                   IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(errorHandle) as IsConnectedErrorHandler;
        HalveryHandles.Take(successHandle);
        if (callback != null)
            callback(HalverySocialNetworkProfile.FromJson(accountProfile),
                     HalverySocialNetworkProfile.FromJson(socialProfile), (HalverySocialNetworkProfile.SocialNetwork)network,
                     (IsConnectedError)error);
    }

    static void OnGetFriendsSuccess(string friends, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(successHandle) as GetFriendsSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (callback != null)
            callback(HalveryUser.ParseList(friends));
    }

    static void OnGetFriendsError(int error, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(errorHandle) as GetFriendsErrorHandler;
        HalveryHandles.Take(successHandle);
        if (callback != null)
            callback((GetFriendsError)error);
    }

    static void onDisconnectSuccess(int network, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(successHandle) as DisconnectSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (callback != null)
            callback((HalverySocialNetworkProfile.SocialNetwork)network);
    }

    static void onDisconnectError(int network, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(errorHandle) as DisconnectErrorHandler;
        HalveryHandles.Take(successHandle);
        if (callback != null)
            callback((HalverySocialNetworkProfile.SocialNetwork)network);
    }
}

using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;

// The player's cloud account for scripts: login and logout, the access
// token, the server time, the player's profile and other players'
// profiles, nickname checks and the session configuration. Results arrive
// as events during the manager's frame update.
public static class HalveryIdentity
{
    public enum LoginMethod
    {
        LoginDefault = 0,
        LoginSession = 1,
        LoginKakaoTalk = 2,
        LoginFacebook = 3,
        LoginPlatform = 4,
        LoginWeibo = 5,
    }

    public enum LoginView
    {
        ViewRegister = 0,
        ViewSignIn = 1,
    }

    public enum ErrorCode
    {
        UserCancelled = 1,
        AccessDenied = 2,
        PreconditionFailed = 3,
        InvalidClientCredentials = 4,
        LoginFailed = 5,
    }

    public struct Credentials
    {
        public string clientId;
        public string clientSecret;

        public bool IsMissing { get { return string.IsNullOrEmpty(clientId) || string.IsNullOrEmpty(clientSecret); } }
    }

    public const int BufferCapacity = 4096;

    public delegate void SuccessHandler();
    public delegate void ErrorHandler(ErrorCode code, string message);
    public delegate void CodeErrorHandler(int code, string message);
    public delegate void ServerTimeHandler(int seconds);
    public delegate void AccessTokenHandler(string token);
    public delegate void UserProfilesHandler(List<HalveryUser> users);
    public delegate void NicknameValidated(bool valid, string message);
    public delegate void NicknameFailed(string message);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedSuccessHandler();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedErrorHandler(int code, string message);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void GetServerTimeSuccessHandler(int seconds);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void AccessTokenSuccessHandler(string token);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedGetUserProfilesSuccessHandler(string usersJson);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedValidateNicknameSuccessHandler([MarshalAs(UnmanagedType.I1)] bool valid, string message,
                                                          IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedValidateNicknameErrorHandler(string message, IntPtr successHandle, IntPtr errorHandle);

    public static event SuccessHandler LoggedIn;
    public static event ErrorHandler LoginFailed;
    public static event ServerTimeHandler ServerTimeReceived;
    public static event CodeErrorHandler ServerTimeFailed;
    public static event AccessTokenHandler AccessTokenReceived;
    public static event CodeErrorHandler AccessTokenFailed;
    public static event UserProfilesHandler UserProfilesReceived;
    public static event ErrorHandler UserProfilesFailed;

    // Held for the whole process: native code keeps their addresses.
    static readonly UnmanagedSuccessHandler onLoggedIn = OnLoggedIn;
    static readonly UnmanagedErrorHandler onLoginError = OnLoginError;
    static readonly GetServerTimeSuccessHandler onGetServerTimeSuccess = OnGetServerTimeSuccess;
    static readonly UnmanagedErrorHandler onGetServerTimeError = OnGetServerTimeError;
    static readonly AccessTokenSuccessHandler onAccessTokenSuccess = OnAccessTokenSuccess;
    static readonly UnmanagedErrorHandler onAccessTokenError = OnAccessTokenError;
    static readonly UnmanagedGetUserProfilesSuccessHandler onGetUserProfilesSuccess = OnGetUserProfilesSuccess;
    static readonly UnmanagedErrorHandler onGetUserProfilesError = OnGetUserProfilesError;
    static readonly UnmanagedValidateNicknameSuccessHandler onValidateNicknameSuccessHandler = onValidateNicknameSuccess;
    static readonly UnmanagedValidateNicknameErrorHandler onValidateNicknameErrorHandler = onValidateNicknameError;

    [DllImport("__Internal")]
    static extern void _halvery_identity_setCallbacks(UnmanagedSuccessHandler loggedIn, UnmanagedErrorHandler loginError,
        GetServerTimeSuccessHandler serverTime, UnmanagedErrorHandler serverTimeError,
        AccessTokenSuccessHandler accessToken, UnmanagedErrorHandler accessTokenError,
        UnmanagedGetUserProfilesSuccessHandler userProfiles, UnmanagedErrorHandler userProfilesError,
        UnmanagedValidateNicknameSuccessHandler nicknameValidated, UnmanagedValidateNicknameErrorHandler nicknameError);
    [DllImport("__Internal")]
    static extern void _halvery_identity_login_by_method(int loginMethod);
    [DllImport("__Internal")]
    static extern void _halvery_identity_login_with_ui(int loginView);
    [DllImport("__Internal")]
    static extern void _halvery_identity_logout();
    [DllImport("__Internal")]
    static extern void _halvery_identity_fetch_accesstoken();
    [DllImport("__Internal")]
    static extern void _halvery_identity_time();
    [DllImport("__Internal")]
    static extern void _halvery_identity_get_user_profiles(string accountIdsJson);
    [DllImport("__Internal")]
    static extern void _halvery_identity_validate_nickname(string nickname, bool checkUnique, IntPtr successHandle,
                                                           IntPtr errorHandle);
    [DllImport("__Internal")]
    static extern void _halvery_identity_get_user_profile(StringBuilder buffer, int capacity);
    [DllImport("__Internal")]
    static extern void _halvery_identity_get_nickname(StringBuilder buffer, int capacity);
    [DllImport("__Internal")]
    static extern void _halvery_identity_getAvatar(int size, StringBuilder buffer, int capacity);
    [DllImport("__Internal")]
    static extern void _halvery_identity_getSharedAccountId(StringBuilder buffer, int capacity);
    [DllImport("__Internal")]
    static extern void _halvery_identity_logged_in_social_network(StringBuilder buffer, int capacity);
    [DllImport("__Internal")]
    static extern int _halvery_identity_get_status();
    [DllImport("__Internal")]
    static extern string _halvery_identity_get_configuration_parameter(string name);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_identity_isServiceAvailable(string name);

    public static void RegisterCallbacks()
    {
        _halvery_identity_setCallbacks(onLoggedIn, onLoginError, onGetServerTimeSuccess, onGetServerTimeError,
                                       onAccessTokenSuccess, onAccessTokenError, onGetUserProfilesSuccess,
                                       onGetUserProfilesError, onValidateNicknameSuccessHandler,
                                       onValidateNicknameErrorHandler);
    }

    public static void LoginByMethod(LoginMethod method)
    {
        HalveryLog.Log("HalveryIdentity: login by " + method);
        _halvery_identity_login_by_method((int)method);
    }

    public static void LoginWithUI(LoginView view)
    {
        _halvery_identity_login_with_ui((int)view);
    }

    public static void Logout()
    {
        _halvery_identity_logout();
    }

    public static void FetchAccessToken()
    {
        _halvery_identity_fetch_accesstoken();
    }

    public static void RequestServerTime()
    {
        _halvery_identity_time();
    }

    public static void GetUserProfiles(List<string> accountIds)
    {
        _halvery_identity_get_user_profiles(HalveryJson.Serialize(accountIds ?? new List<string>()));
    }

    public static void ValidateNickname(string nickname, bool checkUnique, NicknameValidated onValidated,
                                        NicknameFailed onFailed)
    {
        _halvery_identity_validate_nickname(nickname, checkUnique, HalveryHandles.Pin(onValidated),
                                            HalveryHandles.Pin(onFailed));
    }

    public static Dictionary<string, object> GetUserProfile()
    {
        return HalveryJson.Parse(ReadBuffer(_halvery_identity_get_user_profile)) as Dictionary<string, object>;
    }

    public static string GetNickname()
    {
        return ReadBuffer(_halvery_identity_get_nickname);
    }

    public static string GetAvatar(int size)
    {
        return ReadBuffer((buffer, capacity) => _halvery_identity_getAvatar(size, buffer, capacity));
    }

    public static string GetSharedAccountId()
    {
        return ReadBuffer(_halvery_identity_getSharedAccountId);
    }

    public static HalverySocialNetworkProfile GetLoggedInSocialNetwork()
    {
        return HalverySocialNetworkProfile.FromJson(ReadBuffer(_halvery_identity_logged_in_social_network));
    }

    public static int GetStatus()
    {
        return _halvery_identity_get_status();
    }

    public static string GetConfigurationParameter(string name)
    {
        return _halvery_identity_get_configuration_parameter(name);
    }

    public static bool IsServiceAvailable(string name)
    {
        return _halvery_identity_isServiceAvailable(name);
    }

    static string ReadBuffer(Action<StringBuilder, int> read)
    {
        var buffer = new StringBuilder(BufferCapacity);
        read(buffer, BufferCapacity);
        return buffer.ToString();
    }

    static void OnLoggedIn()
    {
        HalveryLog.Log("HalveryIdentity: logged in");
        if (LoggedIn != null)
            LoggedIn();
    }

    static void OnLoginError(int code, string message)
    {
        if (LoginFailed != null)
            LoginFailed((ErrorCode)code, message);
    }

    static void OnGetServerTimeSuccess(int seconds)
    {
        if (ServerTimeReceived != null)
            ServerTimeReceived(seconds);
    }

    static void OnGetServerTimeError(int code, string message)
    {
        if (ServerTimeFailed != null)
            ServerTimeFailed(code, message);
    }

    static void OnAccessTokenSuccess(string token)
    {
        HalveryLog.Log("HalveryIdentity: access token received");
        if (AccessTokenReceived != null)
            AccessTokenReceived(token);
    }

    static void OnAccessTokenError(int code, string message)
    {
        HalveryLog.Log("HalveryIdentity: access token failed with " + code);
        if (AccessTokenFailed != null)
            AccessTokenFailed(code, message);
    }

    static void OnGetUserProfilesSuccess(string usersJson)
    {
        HalveryLog.Log("HalveryIdentity: user profiles received");
        if (UserProfilesReceived != null)
            UserProfilesReceived(HalveryUser.ParseList(usersJson));
    }

    static void OnGetUserProfilesError(int code, string message)
    {
        HalveryLog.Log("HalveryIdentity: user profiles failed with " + code);
        if (UserProfilesFailed != null)
            UserProfilesFailed((ErrorCode)code, message);
    }

    static void onValidateNicknameSuccess(bool valid, string message, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(successHandle) as NicknameValidated;
        HalveryHandles.Take(errorHandle);
        if (callback != null)
            callback(valid, message);
    }

    static void onValidateNicknameError(string message, IntPtr successHandle, IntPtr errorHandle)
    {
        var callback = HalveryHandles.Take(errorHandle) as NicknameFailed;
        HalveryHandles.Take(successHandle);
        if (callback != null)
            callback(message);
    }
}

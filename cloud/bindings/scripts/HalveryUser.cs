using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

// Another player's cloud account as the native side describes it
// ({"accountId", "nickName", "socialNetworkProfiles"}), and avatar images
// fetched by URL into the local avatar cache.
public class HalveryUser
{
    public delegate void AvatarSuccess(string path);
    public delegate void AvatarError(int code, string message);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void GetAvatarSuccessInternalDelegate(string path, IntPtr successHandle, IntPtr errorHandle);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void GetAvatarErrorInternalDelegate(int code, string message, IntPtr successHandle, IntPtr errorHandle);

    static bool callbacksRegistered;
    static readonly GetAvatarSuccessInternalDelegate onGetAvatarSuccess = OnGetAvatarSuccess;
    static readonly GetAvatarErrorInternalDelegate onGetAvatarError = OnGetAvatarError;

    [DllImport("__Internal")]
    static extern void _halvery_user_setCallbacks(GetAvatarSuccessInternalDelegate success,
                                                  GetAvatarErrorInternalDelegate error);

    [DllImport("__Internal")]
    static extern void _halvery_user_get_avatar_image(string url, IntPtr successHandle, IntPtr errorHandle);

    public string AccountId { get; set; }
    public string NickName { get; set; }
    public string AvatarUrl { get; set; }
    // Free text of the game's own; nothing native fills it.
    public string ExtraText { get; set; }
    public List<HalverySocialNetworkProfile> SocialNetworkProfiles { get; set; }

    public HalveryUser()
    {
        AccountId = "";
        NickName = "";
        AvatarUrl = "";
        ExtraText = "";
        SocialNetworkProfiles = new List<HalverySocialNetworkProfile>();
    }

    // Mode 0 prefers the nickname, mode 1 the social-network name.
    public string GetDisplayName(int mode)
    {
        return Prefer(mode, NickName, GetSocialName());
    }

    public string GetDisplayAvatar(int mode)
    {
        return Prefer(mode, AvatarUrl, GetSocialAvatarUrl());
    }

    static string Prefer(int mode, string own, string social)
    {
        if (mode == 0)
            return string.IsNullOrEmpty(own) ? social : own;
        if (mode == 1)
            return string.IsNullOrEmpty(social) ? own : social;
        return "";
    }

    public string GetSocialName()
    {
        return LastNonEmpty(profile => profile.name);
    }

    public string GetSocialAvatarUrl()
    {
        return LastNonEmpty(profile => profile.avatarUrl);
    }

    // The last social-network profile's non-empty text, "" when none has one.
    string LastNonEmpty(Func<HalverySocialNetworkProfile, string> text)
    {
        string result = "";
        foreach (HalverySocialNetworkProfile profile in SocialNetworkProfiles)
            if (!string.IsNullOrEmpty(text(profile)))
                result = text(profile);
        return result;
    }

    public static HalveryUser Parse(string json)
    {
        var parsed = HalveryJson.Parse(json) as Dictionary<string, object>;
        return FromDictionary(parsed ?? new Dictionary<string, object>());
    }

    public static List<HalveryUser> ParseList(string json)
    {
        var result = new List<HalveryUser>();
        var parsed = HalveryJson.Parse(json) as List<object>;
        if (parsed == null)
            return result;
        foreach (object element in parsed)
        {
            var member = element as Dictionary<string, object>;
            if (member == null)
                return new List<HalveryUser>();
            result.Add(FromDictionary(member));
        }
        return result;
    }

    public static HalveryUser FromDictionary(Dictionary<string, object> json)
    {
        var user = new HalveryUser();
        foreach (KeyValuePair<string, object> member in json)
        {
            switch (member.Key)
            {
                case "accountId": user.AccountId = member.Value as string; break;
                case "nickName": user.NickName = member.Value as string; break;
                case "avatarUrl": user.AvatarUrl = member.Value as string; break;
                case "socialNetworkProfiles":
                    var profiles = member.Value as List<object>;
                    if (profiles == null)
                        break;
                    foreach (object element in profiles)
                    {
                        var profile = element as Dictionary<string, object>;
                        if (profile != null)
                            user.SocialNetworkProfiles.Add(HalverySocialNetworkProfile.FromDictionary(profile));
                    }
                    break;
            }
        }
        return user;
    }

    public static void GetAvatarImage(string url, AvatarSuccess onSuccess, AvatarError onError)
    {
        if (!callbacksRegistered)
        {
            _halvery_user_setCallbacks(onGetAvatarSuccess, onGetAvatarError);
            callbacksRegistered = true;
        }
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_user_get_avatar_image(url, success, error);
    }

    static void OnGetAvatarSuccess(string path, IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryUser: avatar ready");
        var callback = HalveryHandles.Take(successHandle) as AvatarSuccess;
        HalveryHandles.Take(errorHandle);
        if (callback != null)
            callback(path);
    }

    static void OnGetAvatarError(int code, string message, IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryUser: avatar failed " + code);
        var callback = HalveryHandles.Take(errorHandle) as AvatarError;
        HalveryHandles.Take(successHandle);
        if (callback != null)
            callback(code, message);
    }
}

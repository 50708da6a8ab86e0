using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// The player's matchmaking attributes, and matching other users by them.
// Each call carries its handler through native code; the result arrives
// inside the manager's update.
public class HalveryOfflineMatchmaker : MonoBehaviour
{
    public enum ResultCode
    {
        Success = 0,
        RequestFailed = 2,
    }

    public delegate void AttributesHandler(ResultCode code, Dictionary<string, object> attributes);
    public delegate void ResultHandler(ResultCode code);
    public delegate void MatchUsersHandler(ResultCode code, string[] accountIds);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedGetAttributesCallback(IntPtr handlerId, ResultCode code, string attributes);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedSetAttributesCallback(IntPtr handlerId, ResultCode code);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedMatchUsersCallback(IntPtr handlerId, ResultCode code, string accountIds);

    static bool initialized;

    // Kept alive for the process: native code holds their addresses.
    static readonly UnmanagedGetAttributesCallback onGot = OnGetAttributesCallback;
    static readonly UnmanagedSetAttributesCallback onSet = OnSetAttributesCallback;
    static readonly UnmanagedMatchUsersCallback onMatched = OnMatchUsersCallback;

    [DllImport("__Internal")]
    static extern void _halvery_offlinematchmaker_initialize();
    [DllImport("__Internal")]
    static extern void _halvery_offlinematchmaker_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_offlinematchmaker_setCallbacks(UnmanagedGetAttributesCallback getAttributes,
                                                               UnmanagedSetAttributesCallback setAttributes,
                                                               UnmanagedMatchUsersCallback matchUsers);
    [DllImport("__Internal")]
    static extern void _halvery_offlinematchmaker_getAttributes(IntPtr handlerId);
    [DllImport("__Internal")]
    static extern void _halvery_offlinematchmaker_setAttributes(string attributes, IntPtr handlerId);
    [DllImport("__Internal")]
    static extern void _halvery_offlinematchmaker_matchUsers(string matchName, string attributes, IntPtr handlerId,
                                                             int amount);

    public static void Initialize()
    {
        HalveryLog.Log("HalveryOfflineMatchmaker: Initialize");
        if (initialized)
            return;
        HalveryLog.Log("HalveryOfflineMatchmaker: initialising the native matchmaker");
        _halvery_offlinematchmaker_initialize();
        _halvery_offlinematchmaker_setCallbacks(onGot, onSet, onMatched);
        initialized = true;
    }

    public static void GetAttributes(AttributesHandler handler)
    {
        _halvery_offlinematchmaker_getAttributes(HalveryHandles.Pin(handler));
    }

    public static void SetAttributes(Dictionary<string, object> attributes, ResultHandler handler)
    {
        _halvery_offlinematchmaker_setAttributes(HalveryJson.Serialize(attributes), HalveryHandles.Pin(handler));
    }

    public static void MatchUsers(string matchName, Dictionary<string, object> attributes, MatchUsersHandler handler,
                                  int amount)
    {
        _halvery_offlinematchmaker_matchUsers(matchName, HalveryJson.Serialize(attributes),
                                              HalveryHandles.Pin(handler), amount);
    }

    void Start()
    {
        Initialize();
    }

    void OnDestroy()
    {
        if (!Application.isEditor && initialized)
            _halvery_offlinematchmaker_destroy();
    }

    static void OnGetAttributesCallback(IntPtr handlerId, ResultCode code, string text)
    {
        HalveryLog.Log("HalveryOfflineMatchmaker: attributes read, code " + (int)code);
        var handler = HalveryHandles.Peek(handlerId) as AttributesHandler;
        if (handler == null)
            return;
        var attributes = HalveryJson.Parse(text) as Dictionary<string, object>;
        if (attributes == null)
        {
            HalveryLog.Log("HalveryOfflineMatchmaker: the attributes are not an object");
            attributes = new Dictionary<string, object>();
        }
        handler(code, attributes);
        HalveryHandles.Take(handlerId);
    }

    static void OnSetAttributesCallback(IntPtr handlerId, ResultCode code)
    {
        HalveryLog.Log("HalveryOfflineMatchmaker: attributes stored, code " + (int)code);
        var handler = HalveryHandles.Peek(handlerId) as ResultHandler;
        if (handler == null)
            return;
        handler(code);
        HalveryHandles.Take(handlerId);
    }

    static void OnMatchUsersCallback(IntPtr handlerId, ResultCode code, string text)
    {
        HalveryLog.Log("HalveryOfflineMatchmaker: users matched, code " + (int)code);
        var handler = HalveryHandles.Peek(handlerId) as MatchUsersHandler;
        if (handler == null)
            return;
        string[] accountIds = HalveryJson.ParseTexts(text);
        if (accountIds == null)
        {
            HalveryLog.Log("HalveryOfflineMatchmaker: the matched users are not a list of texts");
            accountIds = new string[0];
        }
        handler(code, accountIds);
        HalveryHandles.Take(handlerId);
    }
}

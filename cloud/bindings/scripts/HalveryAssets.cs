using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.InteropServices;
using OrvexEngine;

// Downloadable asset files kept on the device: loads with progress, the
// assets' descriptions, and the local path and checksum of a stored copy.
// The native service is made on first use; each request's delegates travel
// through native code as runtime handles released by the request's last
// callback (progress releases none).
public class HalveryAssets : MonoBehaviour
{
    public enum ErrorCode
    {
        AssetsNotFound = -1,
        RequestFailed = -100,
    }

    public struct AssetInfo
    {
        public string name;
        public string hash;
        public string cdnURL;
        public string os;
        public string distributionChannel;
        public string clientVersion;
        public int size;
    }

    public delegate void LoadSuccessHandler(Dictionary<string, string> paths);
    public delegate void LoadErrorHandler(string[] names, ErrorCode error);
    public delegate void ProgressHandler(Dictionary<string, string> loaded, string[] pending, double total,
                                         double current);
    public delegate void LoadMetadataSuccessHandler(Dictionary<string, AssetInfo> assets);
    public delegate void LoadMetadataErrorHandler(string[] names, int error);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedLoadSuccessHandler(string pathsJson, IntPtr successHandle, IntPtr errorHandle,
                                                     IntPtr progressHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedLoadErrorHandler(string namesJson, int error, IntPtr successHandle,
                                                   IntPtr errorHandle, IntPtr progressHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedProgressHandler(string pathsJson, string namesJson, double total, double current,
                                                  IntPtr progressHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedLoadMetadataSuccessHandler(string metadataJson, IntPtr successHandle,
                                                             IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedLoadMetadataErrorHandler(string namesJson, int error, IntPtr successHandle,
                                                           IntPtr errorHandle);

    static bool initialized;
    static readonly UnmanagedLoadSuccessHandler onLoadSuccess = OnAssetsLoadSuccess;
    static readonly UnmanagedLoadErrorHandler onLoadError = OnAssetsError;
    static readonly UnmanagedProgressHandler onProgress = OnAssetsProgress;
    static readonly UnmanagedLoadMetadataSuccessHandler onMetadata = OnAssetsMetadataCallback;
    static readonly UnmanagedLoadMetadataErrorHandler onMetadataError = OnAssetsMetadataErrorCallback;

    [DllImport("__Internal")]
    static extern void _halvery_assets_initialize([MarshalAs(UnmanagedType.I1)] bool segmentation);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_assets_is_segmentation();
    [DllImport("__Internal")]
    static extern void _halvery_assets_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_assets_load(IntPtr successHandle, IntPtr errorHandle, IntPtr progressHandle,
                                            string namesJson);
    [DllImport("__Internal")]
    static extern void _halvery_assets_loadMetadata(IntPtr successHandle, IntPtr errorHandle, string namesJson);
    [DllImport("__Internal")]
    static extern void _halvery_assets_load_all_metadata(IntPtr successHandle, IntPtr errorHandle);
    [DllImport("__Internal")]
    static extern string _halvery_assets_get(string name);
    [DllImport("__Internal")]
    static extern string _halvery_assets_getChecksum(string name);
    [DllImport("__Internal")]
    static extern void _halvery_assets_setCallbacks(UnmanagedLoadSuccessHandler loadSuccess,
                                                    UnmanagedLoadErrorHandler loadError,
                                                    UnmanagedProgressHandler progress,
                                                    UnmanagedLoadMetadataSuccessHandler metadataSuccess,
                                                    UnmanagedLoadMetadataErrorHandler metadataError);

    public static void Initialize()
    {
        Initialize(false);
    }

    public static void Initialize(bool segmentation)
    {
        HalveryLog.Log("HalveryAssets: initialize");
        if (initialized)
            return;
        HalveryLog.Log("HalveryAssets: starting the native service");
        _halvery_assets_initialize(segmentation);
        _halvery_assets_setCallbacks(onLoadSuccess, onLoadError, onProgress, onMetadata, onMetadataError);
        initialized = true;
    }

    public static bool IsSegmentation()
    {
        return initialized && _halvery_assets_is_segmentation();
    }

    public static string Get(string name)
    {
        if (!initialized)
            Initialize();
        return _halvery_assets_get(name);
    }

    public static string GetChecksum(string name)
    {
        if (!initialized)
            Initialize();
        return _halvery_assets_getChecksum(name);
    }

    public static void Load(List<string> names, LoadSuccessHandler onSuccess, LoadErrorHandler onError,
                            ProgressHandler onProgress)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        IntPtr progress = HalveryHandles.Pin(onProgress);
        _halvery_assets_load(success, error, progress, NamesJson(names));
    }

    public static void LoadMetadata(List<string> names, LoadMetadataSuccessHandler onSuccess,
                                    LoadMetadataErrorHandler onError)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_assets_loadMetadata(success, error, NamesJson(names));
    }

    public static void LoadAllMetadata(LoadMetadataSuccessHandler onSuccess, LoadMetadataErrorHandler onError)
    {
        if (!initialized)
            Initialize();
        IntPtr success = HalveryHandles.Pin(onSuccess);
        IntPtr error = HalveryHandles.Pin(onError);
        _halvery_assets_load_all_metadata(success, error);
    }

    void OnDestroy()
    {
        if (!Application.isEditor && initialized)
            _halvery_assets_destroy();
    }

    static string NamesJson(List<string> names)
    {
        var list = new List<object>();
        if (names != null)
            foreach (string name in names)
                list.Add(name);
        return HalveryJson.Serialize(list);
    }

    static string[] Names(string json)
    {
        var result = new List<string>();
        var parsed = HalveryJson.Parse(json) as List<object>;
        if (parsed != null)
            foreach (object element in parsed)
                result.Add(element as string);
        return result.ToArray();
    }

    static Dictionary<string, string> Texts(string json)
    {
        var result = new Dictionary<string, string>();
        var parsed = HalveryJson.Parse(json) as Dictionary<string, object>;
        if (parsed != null)
            foreach (KeyValuePair<string, object> member in parsed)
                result[member.Key] = member.Value as string;
        return result;
    }

    static void OnAssetsLoadSuccess(string pathsJson, IntPtr successHandle, IntPtr errorHandle, IntPtr progressHandle)
    {
        HalveryLog.Log("HalveryAssets: loaded");
        var handler = HalveryHandles.Take(successHandle) as LoadSuccessHandler;
        HalveryHandles.Take(errorHandle);
        HalveryHandles.Take(progressHandle);
        if (handler != null)
            handler(Texts(pathsJson));
    }

    static void OnAssetsError(string namesJson, int error, IntPtr successHandle, IntPtr errorHandle,
                              IntPtr progressHandle)
    {
        HalveryLog.Log("HalveryAssets: load failed " + error);
        var handler = HalveryHandles.Take(errorHandle) as LoadErrorHandler;
        HalveryHandles.Take(successHandle);
        HalveryHandles.Take(progressHandle);
        if (handler != null)
            handler(Names(namesJson), (ErrorCode)error);
    }

    static void OnAssetsProgress(string pathsJson, string namesJson, double total, double current,
                                 IntPtr progressHandle)
    {
        HalveryLog.Log("HalveryAssets: progress");
        var handler = HalveryHandles.Peek(progressHandle) as ProgressHandler;
        if (handler != null)
            handler(Texts(pathsJson), Names(namesJson), total, current);
    }

    static void OnAssetsMetadataCallback(string metadataJson, IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryAssets: metadata");
        var handler = HalveryHandles.Take(successHandle) as LoadMetadataSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (handler == null)
            return;
        var assets = new Dictionary<string, AssetInfo>();
        foreach (KeyValuePair<string, string> entry in Texts(metadataJson))
        {
            Dictionary<string, string> members = Texts(entry.Value);
            var info = new AssetInfo();
            string text;
            if (members.TryGetValue("name", out text)) info.name = text;
            if (members.TryGetValue("hash", out text)) info.hash = text;
            if (members.TryGetValue("cdnURL", out text)) info.cdnURL = text;
            if (members.TryGetValue("os", out text)) info.os = text;
            if (members.TryGetValue("distributionChannel", out text)) info.distributionChannel = text;
            if (members.TryGetValue("clientVersion", out text)) info.clientVersion = text;
            int size;
            // A size beyond the field's range or not a number stays 0.
            if (members.TryGetValue("size", out text) &&
                int.TryParse(text, NumberStyles.None, CultureInfo.InvariantCulture, out size))
                info.size = size;
            assets[entry.Key] = info;
        }
        handler(assets);
    }

    static void OnAssetsMetadataErrorCallback(string namesJson, int error, IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryAssets: metadata failed " + error);
        var handler = HalveryHandles.Take(errorHandle) as LoadMetadataErrorHandler;
        HalveryHandles.Take(successHandle);
        if (handler != null)
            handler(Names(namesJson), error);
    }
}

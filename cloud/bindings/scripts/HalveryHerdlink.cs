using System;
using System.Runtime.InteropServices;
using OrvexEngine;

// The device's short name and its registration as a test device.
public class HalveryHerdlink : MonoBehaviour
{
    public delegate void RegisterDone(bool registered);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedRegisterCallbackDispatcher(IntPtr context, [MarshalAs(UnmanagedType.I1)] bool registered);

    static readonly UnmanagedRegisterCallbackDispatcher dispatcher = OnRegisterCallbackDispatcher;

    [DllImport("__Internal")]
    static extern string _halvery_herdlink_get_device_short_name();

    [DllImport("__Internal")]
    static extern void _halvery_herdlink_register_device(UnmanagedRegisterCallbackDispatcher dispatcher,
                                                         IntPtr context, string name);

    public static string GetDeviceShortName()
    {
        return _halvery_herdlink_get_device_short_name();
    }

    public static void RegisterDevice(string name, RegisterDone onDone)
    {
        _halvery_herdlink_register_device(dispatcher, HalveryHandles.Pin(onDone), name);
    }

    static void OnRegisterCallbackDispatcher(IntPtr context, bool registered)
    {
        HalveryLog.Log("HalveryHerdlink: registered " + registered);
        var callback = HalveryHandles.Take(context) as RegisterDone;
        if (callback != null)
            callback(registered);
    }
}

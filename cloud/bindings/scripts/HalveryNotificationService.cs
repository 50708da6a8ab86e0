using System;
using System.Runtime.InteropServices;
using OrvexEngine;

// Registers the device's push token with the cloud's push service. The
// events are raised inside the manager's update.
public class HalveryNotificationService : MonoBehaviour
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void SuccessHandler();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ErrorHandler(int code, string message);

    public static event SuccessHandler RegisterSucceeded;
    public static event ErrorHandler RegisterFailed;
    public static event SuccessHandler UnregisterSucceeded;
    public static event ErrorHandler UnregisterFailed;

    // Kept alive for the process: native code holds their addresses.
    static readonly SuccessHandler onRegisterSuccess = OnRegisterSuccess;
    static readonly ErrorHandler onRegisterError = OnRegisterError;
    static readonly SuccessHandler onUnregisterSuccess = OnUnegisterSuccess;
    static readonly ErrorHandler onUnregisterError = OnUnregisterError;

    [DllImport("__Internal")]
    static extern void _halvery_notificationService_initialize(string messageToken);
    [DllImport("__Internal")]
    static extern void _halvery_notificationService_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_notificationService_registerDevice();
    [DllImport("__Internal")]
    static extern void _halvery_notificationService_unRegisterDevice();
    [DllImport("__Internal")]
    static extern void _halvery_notificationService_setCallbacks(SuccessHandler registerSuccess,
                                                                 ErrorHandler registerError,
                                                                 SuccessHandler unregisterSuccess,
                                                                 ErrorHandler unregisterError);

    public static void Initialize(string messageToken)
    {
        HalveryLog.Log("HalveryNotificationService: initialising with a push token");
        _halvery_notificationService_initialize(messageToken);
        _halvery_notificationService_setCallbacks(onRegisterSuccess, onRegisterError, onUnregisterSuccess,
                                                  onUnregisterError);
    }

    public static void RegisterDevice()
    {
        _halvery_notificationService_registerDevice();
    }

    public static void UnregisterDevice()
    {
        _halvery_notificationService_unRegisterDevice();
    }

    void OnDestroy()
    {
        if (!Application.isEditor && Application.isPlaying)
            _halvery_notificationService_destroy();
    }

    static void OnRegisterSuccess()
    {
        if (RegisterSucceeded != null)
            RegisterSucceeded();
    }

    static void OnRegisterError(int code, string message)
    {
        if (RegisterFailed != null)
            RegisterFailed(code, message);
    }

    static void OnUnegisterSuccess()
    {
        if (UnregisterSucceeded != null)
            UnregisterSucceeded();
    }

    static void OnUnregisterError(int code, string message)
    {
        if (UnregisterFailed != null)
            UnregisterFailed(code, message);
    }
}

using System;
using System.Runtime.InteropServices;
using OrvexEngine;

// The native age and gender prompt; its answer comes back to the delegates
// given to Show.
public class HalveryAgeGenderQuery : MonoBehaviour
{
    public delegate void Completed(int age, string dateOfBirth, string gender);
    public delegate void Cancelled();

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedCompletedHandler(int age, string dateOfBirth, string gender, IntPtr completedHandle,
                                            IntPtr cancelledHandle);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    delegate void UnmanagedCancelledHandler(IntPtr completedHandle, IntPtr cancelledHandle);

    static bool callbacksRegistered;
    static readonly UnmanagedCompletedHandler onCompleted = OnCompleted;
    static readonly UnmanagedCancelledHandler onCancelled = OnCancelled;

    [DllImport("__Internal")]
    static extern void _halvery_age_gender_query_set_callbacks(UnmanagedCompletedHandler completed,
                                                               UnmanagedCancelledHandler cancelled);

    [DllImport("__Internal")]
    static extern void _halvery_age_gender_query_show(bool cancellable, string titleText, IntPtr completedHandle,
                                                      IntPtr cancelledHandle);

    public static void Show(bool cancellable, string titleText, Completed onCompletedCallback,
                            Cancelled onCancelledCallback)
    {
        if (!callbacksRegistered)
        {
            _halvery_age_gender_query_set_callbacks(onCompleted, onCancelled);
            callbacksRegistered = true;
        }
        _halvery_age_gender_query_show(cancellable, titleText, HalveryHandles.Pin(onCompletedCallback),
                                       HalveryHandles.Pin(onCancelledCallback));
    }

    static void OnCompleted(int age, string dateOfBirth, string gender, IntPtr completedHandle, IntPtr cancelledHandle)
    {
        var callback = HalveryHandles.Take(completedHandle) as Completed;
        HalveryHandles.Take(cancelledHandle);
        if (callback != null)
            callback(age, dateOfBirth, gender);
    }

    static void OnCancelled(IntPtr completedHandle, IntPtr cancelledHandle)
    {
        var callback = HalveryHandles.Take(cancelledHandle) as Cancelled;
        HalveryHandles.Take(completedHandle);
        if (callback != null)
            callback();
    }
}

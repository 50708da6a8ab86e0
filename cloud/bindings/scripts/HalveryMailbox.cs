using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// The player's own inbox: messages other accounts sent, refreshed on
// request or every 60 seconds while monitoring. Each send or erase carries
// its two delegates through native code as runtime handles, released by
// the callback that ends it.
public class HalveryMailbox : MonoBehaviour
{
    public enum State
    {
        Idle = 0,
        Syncing = 1,
        Synced = 2,
    }

    public enum ErrorCode
    {
        NoStatus = 0,
        InvalidRequest = 1,
        Forbidden = 2,
        RequestFailed = 3,
    }

    public delegate void SendSuccessHandler();
    public delegate void SendErrorHandler(ErrorCode error);
    public delegate void EraseSuccessHandler();
    public delegate void EraseErrorHandler(ErrorCode error);
    public delegate void StateChangedHandler(State state);
    public delegate void MessagesReceivedHandler(List<MailboxMessage> messages);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void SendSuccessDelegate(IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void SendErrorDelegate(int error, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void EraseSuccessDelegate(IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void EraseErrorDelegate(int error, IntPtr successHandle, IntPtr errorHandle);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void StateChangedCallBackDelegate(int state);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void MessagesReceivedCallbackDelegate(string messagesJson);

    static bool initialized;
    public static event StateChangedHandler StateChanged;
    public static event MessagesReceivedHandler MessagesReceived;

    // Kept alive for the process: native code holds their addresses.
    static readonly SendSuccessDelegate onSendSuccess = OnSendSuccess;
    static readonly SendErrorDelegate onSendError = OnSendError;
    static readonly EraseSuccessDelegate onEraseSuccess = OnEraseSuccess;
    static readonly EraseErrorDelegate onEraseError = OnEraseError;
    static readonly StateChangedCallBackDelegate onStateChangedDispatcher = onStateChanged;
    static readonly MessagesReceivedCallbackDelegate onMessagesReceivedDispatcher = onMessagesReceived;

    [DllImport("__Internal")]
    static extern void _halvery_mailbox_initialize();
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_cleanup();
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_setCallbacks(SendSuccessDelegate sendSuccess, SendErrorDelegate sendError,
                                                     EraseSuccessDelegate eraseSuccess, EraseErrorDelegate eraseError,
                                                     StateChangedCallBackDelegate stateChanged,
                                                     MessagesReceivedCallbackDelegate messagesReceived);
    [DllImport("__Internal")]
    static extern int _halvery_mailbox_state();
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_send(string recipientId, string content, IntPtr successHandle,
                                             IntPtr errorHandle);
    [DllImport("__Internal")]
    static extern string _halvery_mailbox_getMessages();
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_erase_messages(string messageId, IntPtr successHandle, IntPtr errorHandle);
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_sync();
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_startMonitoring();
    [DllImport("__Internal")]
    static extern void _halvery_mailbox_stopMonitoring();

    public static void Initialize()
    {
        if (initialized)
            return;
        initialized = true;
        _halvery_mailbox_initialize();
        _halvery_mailbox_setCallbacks(onSendSuccess, onSendError, onEraseSuccess, onEraseError,
                                      onStateChangedDispatcher, onMessagesReceivedDispatcher);
    }

    public static void Cleanup()
    {
        if (!initialized)
            return;
        initialized = false;
        _halvery_mailbox_cleanup();
    }

    public static State GetState()
    {
        return (State)_halvery_mailbox_state();
    }

    public static void Send(string recipientId, string content, SendSuccessHandler onSuccess, SendErrorHandler onError)
    {
        _halvery_mailbox_send(recipientId, content, HalveryHandles.Pin(onSuccess), HalveryHandles.Pin(onError));
    }

    public static List<MailboxMessage> GetMessages()
    {
        string text = _halvery_mailbox_getMessages();
        HalveryLog.Log("HalveryMailbox: messages " + text);
        return MailboxMessage.ListFromJson(text, false);
    }

    public static void Erase(string messageId, EraseSuccessHandler onSuccess, EraseErrorHandler onError)
    {
        _halvery_mailbox_erase_messages(messageId, HalveryHandles.Pin(onSuccess), HalveryHandles.Pin(onError));
    }

    public static void Sync()
    {
        _halvery_mailbox_sync();
    }

    public static void StartMonitoring()
    {
        _halvery_mailbox_startMonitoring();
    }

    public static void StopMonitoring()
    {
        _halvery_mailbox_stopMonitoring();
    }

    void Start()
    {
        Initialize();
    }

    void OnDestroy()
    {
        Cleanup();
    }

    static void OnSendSuccess(IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryMailbox: sent");
        var handler = HalveryHandles.Take(successHandle) as SendSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (handler != null)
            handler();
    }

    static void OnSendError(int error, IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryMailbox: send failed with " + error);
        var handler = HalveryHandles.Take(errorHandle) as SendErrorHandler;
        HalveryHandles.Take(successHandle);
        if (handler != null)
            handler((ErrorCode)error);
    }

    static void OnEraseSuccess(IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryMailbox: erased");
        var handler = HalveryHandles.Take(successHandle) as EraseSuccessHandler;
        HalveryHandles.Take(errorHandle);
        if (handler != null)
            handler();
    }

    static void OnEraseError(int error, IntPtr successHandle, IntPtr errorHandle)
    {
        HalveryLog.Log("HalveryMailbox: erase failed with " + error);
        var handler = HalveryHandles.Take(errorHandle) as EraseErrorHandler;
        HalveryHandles.Take(successHandle);
        if (handler != null)
            handler((ErrorCode)error);
    }

    static void onStateChanged(int state)
    {
        HalveryLog.Log("HalveryMailbox: state " + state);
        if (StateChanged != null)
            StateChanged((State)state);
    }

    static void onMessagesReceived(string messagesJson)
    {
        if (MessagesReceived == null)
            return;
        HalveryLog.Log("HalveryMailbox: received " + messagesJson);
        MessagesReceived(MailboxMessage.ListFromJson(messagesJson, false));
    }
}

using System;
using System.Runtime.InteropServices;

// The messaging mailbox attached to a proxy. Its send and its three events
// have no native behaviour behind them.
public class HalveryActorMailbox : IDisposable
{
    public enum SynchPolicy
    {
        Automatic = 0,
        Manual = 1,
    }

    public enum CachingPolicy
    {
        None = 0,
    }

    public enum MailboxState
    {
        Idle = 0,
        Syncing = 1,
        Synced = 2,
    }

    public enum MailboxError
    {
        None = 0,
        Failed = 1,
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct MailboxDescriptor
    {
        public IntPtr actorKey;
        public IntPtr nativeMailbox;
        public IntPtr mailboxId;
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedMailFetchedHandler(IntPtr actorKey);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedMailSentHandler(IntPtr actorKey, long value);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedMailboxErrorHandler(IntPtr actorKey, long value, int error);

    public delegate void StateHandler(HalveryActorMailbox mailbox, MailboxState state);
    public delegate void MailHandler(HalveryActorMailbox mailbox);
    public delegate void MailSentHandler(HalveryActorMailbox mailbox, long value);
    public delegate void MailErrorHandler(HalveryActorMailbox mailbox, long value, MailboxError error);

    public event StateHandler StateChanged;
    public event MailHandler MailFetched;
    public event MailSentHandler MailSent;
    public event MailErrorHandler MailFailed;

    static bool callbacksRegistered;
    static readonly UnmanagedMailFetchedHandler onMailFetched = OnMailFetched;
    static readonly UnmanagedMailSentHandler onMailSent = OnMailSent;
    static readonly UnmanagedMailboxErrorHandler onError = OnError;

    [DllImport("__Internal")]
    static extern void _halvery_messaging_set_mailbox_callbacks(UnmanagedMailFetchedHandler fetched,
                                                                UnmanagedMailSentHandler sent,
                                                                UnmanagedMailboxErrorHandler error);
    [DllImport("__Internal")]
    static extern IntPtr _halvery_messaging_create_mailbox(IntPtr actorKey, int synchPolicy, int cachingPolicy);
    [DllImport("__Internal")]
    static extern long _halvery_messaging_mailbox_send(IntPtr actorKey, string text);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_mailbox_sync(IntPtr actorKey);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_mailbox_startMonitoring(IntPtr actorKey);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_mailbox_stopMonitoring(IntPtr actorKey);

    MailboxDescriptor descriptor;
    public MailboxDescriptor Descriptor { get { return descriptor; } }

    MailboxState state;
    public MailboxState State
    {
        get { return state; }
        set
        {
            if (value == state)
                return;
            state = value;
            if (StateChanged != null)
                StateChanged(this, value);
        }
    }

    SynchPolicy synch;
    public SynchPolicy Synch
    {
        get { return synch; }
        set
        {
            if (value == synch)
                return;
            synch = value;
            if (value == SynchPolicy.Automatic)
                _halvery_messaging_mailbox_startMonitoring(descriptor.actorKey);
            else
                _halvery_messaging_mailbox_stopMonitoring(descriptor.actorKey);
        }
    }

    public HalveryActorMailbox(HalveryActorProxy proxy) : this(proxy, SynchPolicy.Automatic, 0)
    {
    }

    public HalveryActorMailbox(HalveryActorProxy proxy, SynchPolicy synch, CachingPolicy caching)
    {
        descriptor.mailboxId = HalverySelfHandles.Take(this);
        proxy.Mailbox = this;
        descriptor.actorKey = proxy.Descriptor.actorKey;
        this.synch = synch;
        if (!callbacksRegistered)
        {
            callbacksRegistered = true;
            _halvery_messaging_set_mailbox_callbacks(onMailFetched, onMailSent, onError);
        }
        descriptor.nativeMailbox = _halvery_messaging_create_mailbox(descriptor.actorKey, (int)synch, (int)caching);
    }

    public long Send(string text)
    {
        return _halvery_messaging_mailbox_send(descriptor.actorKey, text);
    }

    public void Sync()
    {
        _halvery_messaging_mailbox_sync(descriptor.actorKey);
    }

    public void Dispose()
    {
        HalverySelfHandles.Release(descriptor.mailboxId);
    }

    static HalveryActorMailbox MailboxOf(IntPtr actorKey)
    {
        var proxy = HalverySelfHandles.Find(actorKey) as HalveryActorProxy;
        return proxy != null ? proxy.Mailbox : null;
    }

    static void OnMailFetched(IntPtr actorKey)
    {
        HalveryActorMailbox mailbox = MailboxOf(actorKey);
        if (mailbox != null && mailbox.MailFetched != null)
            mailbox.MailFetched(mailbox);
    }

    static void OnMailSent(IntPtr actorKey, long value)
    {
        HalveryActorMailbox mailbox = MailboxOf(actorKey);
        if (mailbox != null && mailbox.MailSent != null)
            mailbox.MailSent(mailbox, value);
    }

    static void OnError(IntPtr actorKey, long value, int error)
    {
        HalveryActorMailbox mailbox = MailboxOf(actorKey);
        if (mailbox != null && mailbox.MailFailed != null)
            mailbox.MailFailed(mailbox, value, (MailboxError)error);
    }
}

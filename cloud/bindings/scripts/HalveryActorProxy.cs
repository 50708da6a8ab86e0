using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

// One actor of one messaging service. Dispose it when done: that releases
// its id and the native side's holder.
public class HalveryActorProxy : IDisposable
{
    public enum Error
    {
        None = 0,
        ResetContent = 1,
        BadRequest = 2,
        Forbidden = 3,
        ServiceError = 4,
        NoConnection = 5,
        RequestPending = 1001,
    }

    public enum Permission
    {
        NoAccess = 0,
        Read = 1,
        Write = 2,
        ReadWrite = 3,
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct ActorDescriptor
    {
        [MarshalAs(UnmanagedType.LPStr)] public string actorName;
        [MarshalAs(UnmanagedType.LPStr)] public string serviceName;
        [MarshalAs(UnmanagedType.LPStr)] public string actorId;
        [MarshalAs(UnmanagedType.LPStr)] public string extraText;
        public IntPtr nativeHandle;
        public IntPtr actorKey;

        public ActorDescriptor(string actorName, string serviceName, string actorId, string extraText,
                               IntPtr nativeHandle, IntPtr actorKey)
        {
            this.actorName = actorName ?? "";
            this.serviceName = serviceName ?? "";
            this.actorId = actorId ?? "";
            this.extraText = extraText ?? "";
            this.nativeHandle = nativeHandle;
            this.actorKey = actorKey;
        }

        public ActorDescriptor(string actorName) : this(actorName, "", "", "", IntPtr.Zero, IntPtr.Zero)
        {
        }
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void CreatedCallback(IntPtr nativeHandle, IntPtr actorKey, string actorId);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ErrorCallback(IntPtr actorKey, int error);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void DeletedCallback(IntPtr actorKey);

    [StructLayout(LayoutKind.Sequential)]
    public struct Callbacks
    {
        public CreatedCallback created;
        public ErrorCallback creationError;
        public DeletedCallback deleted;
        public ErrorCallback deletionError;
    }

    public delegate void ProxyHandler(HalveryActorProxy proxy);
    public delegate void ProxyErrorHandler(HalveryActorProxy proxy, Error error);

    public event ProxyHandler Created;
    public event ProxyHandler Deleted;
    public event ProxyErrorHandler CreationFailed;
    public event ProxyErrorHandler DeletionFailed;
    public event ProxyHandler MessagesChanged;

    public ActorDescriptor Descriptor;
    public HalveryActorMailbox Mailbox { get; set; }
    public ProxyKind Kind { get; private set; }
    public string ActorName { get { return Descriptor.actorName; } }
    public string ServiceName { get { return Descriptor.serviceName; } }
    public string ExtraText { get { return Descriptor.extraText; } }

    List<MailboxMessage> messages;
    public List<MailboxMessage> Messages
    {
        get { return messages; }
        set
        {
            if (value == messages)
                return;
            messages = value;
            if (MessagesChanged != null)
                MessagesChanged(this);
        }
    }

    static bool callbacksRegistered;
    static readonly Callbacks callbacks = new Callbacks {
        created = OnRemoteActorCreated,
        creationError = OnRemoteActorCreationError,
        deleted = OnRemoteActorDeleted,
        deletionError = OnRemoteActorDeletionError,
    };

    [DllImport("__Internal")]
    static extern void _halvery_messaging_set_actor_callbacks(ref Callbacks callbacks);
    [DllImport("__Internal")]
    static extern IntPtr _halvery_messaging_create_actor_handle(ref ActorDescriptor descriptor);
    [DllImport("__Internal")]
    internal static extern void _halvery_messaging_create_remote_actor(ref ActorDescriptor descriptor,
                                                                       string permissionsJson);
    [DllImport("__Internal")]
    internal static extern void _halvery_messaging_delete_remote_actor(IntPtr actorKey);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_release_actor(IntPtr actorKey);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_destroy();

    public HalveryActorProxy(string actorName, string serviceName, string actorId, string extraText,
                             IntPtr nativeHandle, IntPtr actorKey, ProxyKind kind)
    {
        IntPtr self = HalverySelfHandles.Take(this);
        Descriptor = new ActorDescriptor(actorName, serviceName, actorId, extraText, nativeHandle, self);
        Kind = kind;
        if (!callbacksRegistered)
        {
            callbacksRegistered = true;
            Callbacks table = callbacks;
            _halvery_messaging_set_actor_callbacks(ref table);
        }
        if (kind == ProxyKind.Existing)
            Descriptor.nativeHandle = _halvery_messaging_create_actor_handle(ref Descriptor);
    }

    public HalveryActorProxy(string actorName, string serviceName, ProxyKind kind)
        : this(actorName, serviceName, "", "", IntPtr.Zero, IntPtr.Zero, kind)
    {
    }

    public void Dispose()
    {
        if (Descriptor.actorKey == IntPtr.Zero)
            return;
        _halvery_messaging_release_actor(Descriptor.actorKey);
        HalverySelfHandles.Release(Descriptor.actorKey);
        if (Mailbox != null)
            Mailbox.Dispose();
        Descriptor.actorKey = IntPtr.Zero;
    }

    public static void Destroy()
    {
        _halvery_messaging_destroy();
    }

    internal void RaiseCreated() { if (Created != null) Created(this); }

    static void OnRemoteActorCreated(IntPtr nativeHandle, IntPtr actorKey, string actorId)
    {
        var proxy = HalverySelfHandles.Find(actorKey) as HalveryActorProxy;
        if (proxy == null)
            return;
        proxy.Descriptor.nativeHandle = nativeHandle;
        proxy.Descriptor.actorId = actorId;
        proxy.RaiseCreated();
    }

    static void OnRemoteActorCreationError(IntPtr actorKey, int error)
    {
        var proxy = HalverySelfHandles.Find(actorKey) as HalveryActorProxy;
        if (proxy != null && proxy.CreationFailed != null)
            proxy.CreationFailed(proxy, (Error)error);
    }

    static void OnRemoteActorDeleted(IntPtr actorKey)
    {
        var proxy = HalverySelfHandles.Find(actorKey) as HalveryActorProxy;
        if (proxy != null && proxy.Deleted != null)
            proxy.Deleted(proxy);
    }

    static void OnRemoteActorDeletionError(IntPtr actorKey, int error)
    {
        var proxy = HalverySelfHandles.Find(actorKey) as HalveryActorProxy;
        if (proxy != null && proxy.DeletionFailed != null)
            proxy.DeletionFailed(proxy, (Error)error);
    }
}


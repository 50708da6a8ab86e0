using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// Script objects that native code calls back: each takes a runtime handle
// on itself whose value is its id across the bridge. The handle is released
// when the object is disposed; ids not (or no longer) held here are
// ignored.
public static class HalverySelfHandles
{
    static readonly Dictionary<IntPtr, GCHandle> live = new Dictionary<IntPtr, GCHandle>();

    public static int Open { get { return live.Count; } }

    public static IntPtr Take(object target)
    {
        GCHandle handle = GCHandle.Alloc(target);
        IntPtr id = GCHandle.ToIntPtr(handle);
        live[id] = handle;
        return id;
    }

    public static void Release(IntPtr id)
    {
        GCHandle handle;
        if (!live.TryGetValue(id, out handle))
            return;
        live.Remove(id);
        handle.Free();
    }

    public static object Find(IntPtr id)
    {
        GCHandle handle;
        return live.TryGetValue(id, out handle) ? handle.Target : null;
    }
}

public enum ProxyKind
{
    ToCreate = 0,
    Existing = 1,
}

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

public enum RequestKind
{
    Fetch = 1,
    Ask = 2,
    Tell = 3,
    Create = 4,
    Delete = 5,
    Query = 6,
}

// A request on an actor: Start runs it, the events report its end. A
// finished request can be started again; Dispose releases its id.
public abstract class HalveryActorRequest : IDisposable
{
    public enum RequestState
    {
        Idle = 0,
        Pending = 1,
        Done = 2,
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedRequestHandler(IntPtr actorKey, IntPtr requestId, string text);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void UnmanagedRequestErrorHandler(IntPtr actorKey, IntPtr requestId, int error);

    public delegate void RequestHandler(HalveryActorRequest request);
    public delegate void RequestErrorHandler(HalveryActorRequest request, HalveryActorProxy.Error error);
    public delegate void RequestStateHandler(HalveryActorRequest request, RequestState state);

    public event RequestErrorHandler Failed;
    public event RequestStateHandler StateChanged;
    public event RequestHandler Completed;

    public HalveryActorProxy Proxy { get; private set; }
    public RequestKind Kind { get; private set; }
    public IntPtr Id { get; private set; }
    public HalveryActorProxy.Error Error { get; set; }

    RequestState state;
    public RequestState State
    {
        get { return state; }
        protected set
        {
            if (value == state)
                return;
            state = value;
            if (StateChanged != null)
                StateChanged(this, value);
        }
    }

    public bool IsIdle { get { return State == RequestState.Idle; } }
    public bool IsDone { get { return State == RequestState.Done; } }

    protected HalveryActorRequest(HalveryActorProxy proxy, RequestKind kind)
    {
        Proxy = proxy;
        Kind = kind;
        Id = HalverySelfHandles.Take(this);
    }

    protected IntPtr Key { get { return Proxy.Descriptor.actorKey; } }

    public bool Start()
    {
        if (State == RequestState.Idle || State == RequestState.Done)
        {
            Error = HalveryActorProxy.Error.None;
            Send();
            State = RequestState.Pending;
            return true;
        }
        if (State == RequestState.Pending)
            Error = HalveryActorProxy.Error.RequestPending;
        return false;
    }

    protected abstract void Send();

    public void Succeed()
    {
        State = RequestState.Done;
        Error = HalveryActorProxy.Error.None;
        if (Completed != null)
            Completed(this);
    }

    public void Fail()
    {
        State = RequestState.Done;
        if (Failed != null)
            Failed(this, Error);
    }

    public virtual void Dispose()
    {
        HalverySelfHandles.Release(Id);
    }

    protected static T Find<T>(IntPtr requestId) where T : HalveryActorRequest
    {
        return HalverySelfHandles.Find(requestId) as T;
    }

    protected static void FailWith(HalveryActorRequest request, int error)
    {
        if (request == null)
            return;
        request.Error = (HalveryActorProxy.Error)error;
        request.Fail();
    }
}

public class HalveryActorMessageFetchRequest : HalveryActorRequest
{
    public enum FetchDirection
    {
        Forward = 0,
        Backward = 1,
    }

    public static uint DefaultCount = 50;

    static readonly UnmanagedRequestHandler onFetched = OnMessageFetched;
    static readonly UnmanagedRequestErrorHandler onError = OnMessageFetchError;

    [DllImport("__Internal")]
    static extern void _halvery_messaging_set_fetch_callbacks(UnmanagedRequestHandler fetched,
                                                              UnmanagedRequestErrorHandler error);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_fetch_message(IntPtr actorKey, IntPtr requestId, string cursor,
                                                        int direction, uint count);

    string cursor = "";
    public string Cursor { get { return cursor; } set { cursor = value ?? ""; } }

    FetchDirection direction;
    public FetchDirection Direction
    {
        get { return direction; }
        set
        {
            if (Enum.IsDefined(typeof(FetchDirection), value))
                direction = value;
        }
    }

    public uint Count { get; set; }

    public HalveryActorMessageFetchRequest(HalveryActorProxy proxy)
        : this(proxy, "", FetchDirection.Backward, DefaultCount)
    {
    }

    public HalveryActorMessageFetchRequest(HalveryActorProxy proxy, string cursor, FetchDirection direction, uint count)
        : base(proxy, RequestKind.Fetch)
    {
        Cursor = cursor;
        Direction = direction;
        Count = count;
        _halvery_messaging_set_fetch_callbacks(onFetched, onError);
    }

    protected override void Send()
    {
        _halvery_messaging_fetch_message(Key, Id, Cursor, (int)Direction, Count);
    }

    static void OnMessageFetched(IntPtr actorKey, IntPtr requestId, string json)
    {
        var request = Find<HalveryActorMessageFetchRequest>(requestId);
        if (request == null)
            return;
        request.Proxy.Messages = MailboxMessage.ListFromJson(json, true);
        request.Succeed();
    }

    static void OnMessageFetchError(IntPtr actorKey, IntPtr requestId, int error)
    {
        FailWith(Find<HalveryActorMessageFetchRequest>(requestId), error);
    }
}

public class HalveryActorMessageAskRequest : HalveryActorRequest
{
    static readonly UnmanagedRequestHandler onReceived = OnMessageAskedAndReceived;
    static readonly UnmanagedRequestHandler onSent = OnMessageAskedAndSent;
    static readonly UnmanagedRequestErrorHandler onError = OnMessageAskError;

    [DllImport("__Internal")]
    static extern void _halvery_messaging_set_ask_callbacks(UnmanagedRequestHandler received,
                                                            UnmanagedRequestHandler sent,
                                                            UnmanagedRequestErrorHandler error);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_ask_message(IntPtr actorKey, IntPtr requestId, string messageJson);

    public event RequestHandler Sent;
    public MailboxMessage Message { get; set; }
    public MailboxMessage Reply { get; set; }

    public HalveryActorMessageAskRequest(HalveryActorProxy proxy, MailboxMessage message)
        : base(proxy, RequestKind.Ask)
    {
        Message = message;
        _halvery_messaging_set_ask_callbacks(onReceived, onSent, onError);
    }

    protected override void Send()
    {
        _halvery_messaging_ask_message(Key, Id, Message != null ? Message.ToJson() : "{}");
    }

    static void OnMessageAskedAndSent(IntPtr actorKey, IntPtr requestId, string messageId)
    {
        var request = Find<HalveryActorMessageAskRequest>(requestId);
        if (request == null)
            return;
        if (request.Message != null)
            request.Message.messageId = messageId;
        if (request.Sent != null)
            request.Sent(request);
    }

    static void OnMessageAskedAndReceived(IntPtr actorKey, IntPtr requestId, string json)
    {
        var request = Find<HalveryActorMessageAskRequest>(requestId);
        if (request == null)
            return;
        request.Reply = MailboxMessage.FromJson(json);
        request.Succeed();
    }

    static void OnMessageAskError(IntPtr actorKey, IntPtr requestId, int error)
    {
        FailWith(Find<HalveryActorMessageAskRequest>(requestId), error);
    }
}

public class HalveryActorMessageTellRequest : HalveryActorRequest
{
    static readonly UnmanagedRequestHandler onTold = OnMessageTold;
    static readonly UnmanagedRequestErrorHandler onError = OnMessageTellError;

    [DllImport("__Internal")]
    static extern void _halvery_messaging_set_tell_callbacks(UnmanagedRequestHandler told,
                                                             UnmanagedRequestErrorHandler error);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_tell_message(IntPtr actorKey, IntPtr requestId, string messageJson);

    public MailboxMessage Message { get; set; }

    public HalveryActorMessageTellRequest(HalveryActorProxy proxy, MailboxMessage message)
        : base(proxy, RequestKind.Tell)
    {
        Message = message;
        _halvery_messaging_set_tell_callbacks(onTold, onError);
    }

    protected override void Send()
    {
        _halvery_messaging_tell_message(Key, Id, Message != null ? Message.ToJson() : "{}");
    }

    static void OnMessageTold(IntPtr actorKey, IntPtr requestId, string messageId)
    {
        var request = Find<HalveryActorMessageTellRequest>(requestId);
        if (request == null)
            return;
        if (request.Message != null)
            request.Message.messageId = messageId;
        request.Succeed();
    }

    static void OnMessageTellError(IntPtr actorKey, IntPtr requestId, int error)
    {
        FailWith(Find<HalveryActorMessageTellRequest>(requestId), error);
    }
}

public class HalveryActorQueryRequest : HalveryActorRequest
{
    static readonly UnmanagedRequestHandler onQueried = OnActorQueried;
    static readonly UnmanagedRequestErrorHandler onError = OnActorQueryError;

    [DllImport("__Internal")]
    static extern void _halvery_messaging_set_actor_query_callbacks(UnmanagedRequestHandler queried,
                                                                    UnmanagedRequestErrorHandler error);
    [DllImport("__Internal")]
    static extern void _halvery_messaging_query_actor(IntPtr actorKey, IntPtr requestId);

    public ActorInfoRecord Info { get; private set; }

    public HalveryActorQueryRequest(HalveryActorProxy proxy) : base(proxy, RequestKind.Query)
    {
        _halvery_messaging_set_actor_query_callbacks(onQueried, onError);
    }

    protected override void Send()
    {
        _halvery_messaging_query_actor(Key, Id);
    }

    static void OnActorQueried(IntPtr actorKey, IntPtr requestId, string json)
    {
        var request = Find<HalveryActorQueryRequest>(requestId);
        if (request == null)
            return;
        request.Info = ActorInfoRecord.FromJson(json);
        request.Succeed();
    }

    static void OnActorQueryError(IntPtr actorKey, IntPtr requestId, int error)
    {
        FailWith(Find<HalveryActorQueryRequest>(requestId), error);
    }
}

public class HalveryCreateActorRequest : HalveryActorRequest
{
    Dictionary<string, HalveryActorProxy.Permission> permissions;
    bool permissionsUsed;

    public Dictionary<string, HalveryActorProxy.Permission> Permissions
    {
        get
        {
            permissionsUsed = true;
            if (permissions == null)
                permissions = new Dictionary<string, HalveryActorProxy.Permission>();
            return permissions;
        }
        set
        {
            permissionsUsed = true;
            permissions = value;
        }
    }

    public HalveryCreateActorRequest(HalveryActorProxy proxy) : base(proxy, RequestKind.Create)
    {
    }

    public HalveryCreateActorRequest(HalveryActorProxy proxy, Dictionary<string, HalveryActorProxy.Permission> permissions)
        : base(proxy, RequestKind.Create)
    {
        if (permissions != null)
            Permissions = permissions;
    }

    protected override void Send()
    {
        Proxy.Created += OnCreated;
        Proxy.CreationFailed += OnCreationFailed;
        HalveryActorProxy.ActorDescriptor copy = Proxy.Descriptor;
        string text = "";
        if (permissionsUsed && permissions != null)
        {
            var members = new Dictionary<string, object>();
            foreach (var entry in permissions)
                members[entry.Key] = (long)entry.Value;
            text = HalveryJson.Serialize(members);
        }
        HalveryActorProxy._halvery_messaging_create_remote_actor(ref copy, text);
        Proxy.Descriptor = copy;
    }

    void OnCreated(HalveryActorProxy proxy)
    {
        proxy.Created -= OnCreated;
        proxy.CreationFailed -= OnCreationFailed;
        Succeed();
    }

    void OnCreationFailed(HalveryActorProxy proxy, HalveryActorProxy.Error error)
    {
        proxy.Created -= OnCreated;
        proxy.CreationFailed -= OnCreationFailed;
        Error = error;
        Fail();
    }
}

public class HalveryDeleteActorRequest : HalveryActorRequest
{
    public HalveryDeleteActorRequest(HalveryActorProxy proxy) : base(proxy, RequestKind.Delete)
    {
    }

    protected override void Send()
    {
        Proxy.Deleted += OnDeleted;
        Proxy.DeletionFailed += OnDeletionFailed;
        HalveryActorProxy._halvery_messaging_delete_remote_actor(Key);
    }

    void OnDeleted(HalveryActorProxy proxy)
    {
        proxy.Deleted -= OnDeleted;
        proxy.DeletionFailed -= OnDeletionFailed;
        Succeed();
    }

    void OnDeletionFailed(HalveryActorProxy proxy, HalveryActorProxy.Error error)
    {
        proxy.Deleted -= OnDeleted;
        proxy.DeletionFailed -= OnDeletionFailed;
        Error = error;
        Fail();
    }
}

// What a query reports about an actor.
public class ActorInfoRecord
{
    public string ownerAccountId;
    public int messageCount;
    public Dictionary<string, string> relations;
    public Dictionary<string, string> properties;
    public Dictionary<string, HalveryActorProxy.Permission> permissions;

    public static ActorInfoRecord FromJson(string text)
    {
        var record = new ActorInfoRecord();
        var members = HalveryJson.Parse(text) as Dictionary<string, object>;
        if (members == null)
            return record;
        foreach (var member in members)
        {
            switch (member.Key)
            {
            case "ownerAccountId":
                record.ownerAccountId = member.Value as string;
                break;
            case "messageCount":
                record.messageCount = Convert.ToInt32(member.Value);
                break;
            case "permissions":
                record.permissions = new Dictionary<string, HalveryActorProxy.Permission>();
                foreach (var entry in Members(member.Value))
                    record.permissions[entry.Key] = (HalveryActorProxy.Permission)Convert.ToInt32(entry.Value);
                break;
            case "relations":
                record.relations = Texts(member.Value);
                break;
            case "properties":
                record.properties = Texts(member.Value);
                break;
            }
        }
        return record;
    }

    public override string ToString()
    {
        var text = new System.Text.StringBuilder();
        text.Append("owner: ").Append(ownerAccountId).Append(", messages: ").Append(messageCount);
        if (permissions != null)
            foreach (var entry in permissions)
                text.Append(", ").Append(entry.Key).Append(": ").Append(entry.Value);
        if (relations != null && relations.Count > 0)
            text.Append(", relations: ").Append(HalveryJson.Serialize(ToObjects(relations)));
        if (properties != null && properties.Count > 0)
            text.Append(", properties: ").Append(HalveryJson.Serialize(ToObjects(properties)));
        return text.ToString();
    }

    static Dictionary<string, object> Members(object value)
    {
        return value as Dictionary<string, object> ?? new Dictionary<string, object>();
    }

    static Dictionary<string, string> Texts(object value)
    {
        var texts = new Dictionary<string, string>();
        foreach (var entry in Members(value))
            texts[entry.Key] = entry.Value as string ?? HalveryJson.Serialize(entry.Value);
        return texts;
    }

    static Dictionary<string, object> ToObjects(Dictionary<string, string> texts)
    {
        var objects = new Dictionary<string, object>();
        foreach (var entry in texts)
            objects[entry.Key] = entry.Value;
        return objects;
    }
}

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

// Tears the native messaging side down when the application quits.
public class HalveryMessagingShutdownHook : MonoBehaviour
{
    void OnApplicationQuit()
    {
        if (!Application.isEditor)
            HalveryActorProxy.Destroy();
    }
}

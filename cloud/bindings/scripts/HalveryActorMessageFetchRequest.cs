using System;
using System.Runtime.InteropServices;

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

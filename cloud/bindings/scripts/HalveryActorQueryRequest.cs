using System;
using System.Runtime.InteropServices;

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

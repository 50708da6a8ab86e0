using System;
using System.Runtime.InteropServices;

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

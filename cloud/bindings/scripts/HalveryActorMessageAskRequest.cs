using System;
using System.Runtime.InteropServices;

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

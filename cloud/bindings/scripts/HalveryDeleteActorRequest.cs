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

using System.Collections.Generic;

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

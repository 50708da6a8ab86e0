using OrvexEngine;

// The busy notice, which the busy-finished event ends; the social log-in's
// wait has a prefab of its own, whose panel the log-in's end closes.
public sealed class PopupKind32 : PopupDescriptor
{
    public const string LogInWaitPath = "Popups/LogInWait";

    public object item;
    bool forLogIn;

    public PopupKind32(object item)
    {
        this.item = item;
    }

    public static PopupKind32 LogInWait(object item)
    {
        return new PopupKind32(item) { forLogIn = true };
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init(forLogIn ? LogInWaitPath : "Popups/PopupKind32", "ItemInfo");
    }
}

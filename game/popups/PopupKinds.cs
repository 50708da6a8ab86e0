using OrvexEngine;

// The popup kinds: each names its prefab and packs its own arguments.

public sealed class PopupKind02 : PopupDescriptor
{
    public object item;

    public PopupKind02(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind02", "PopupKind02");
    }
}

public sealed class PopupKind04 : PopupDescriptor
{
    public int first;
    public int second;

    public PopupKind04(int first, int second)
    {
        this.first = first;
        this.second = second;
    }

    public override object[] GetArguments()
    {
        return new object[] { FormatNumber(first), FormatNumber(second) };
    }

    public override void Init()
    {
        Init("Popups/PopupKind04", "PopupKind04");
    }
}

public sealed class PopupKind05 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind05", "PopupKind05");
    }
}

public sealed class PopupKind06 : PopupDescriptor
{
    public object item;

    public PopupKind06(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind06", "ItemNotice");
    }
}

public sealed class PopupKind07 : PopupDescriptor
{
    public object item;

    public PopupKind07(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind07", "ItemNotice");
    }
}

public sealed class PopupKind08 : PopupDescriptor
{
    public object item;

    public PopupKind08(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind08", "PopupKind08");
    }
}

public sealed class PopupKind09 : PopupDescriptor
{
    public object item;

    public PopupKind09(object item)
    {
        Debug.Log("PopupKind09 created\n" + System.Environment.StackTrace);
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind09", "ItemInfo");
    }
}

public sealed class PopupKind10 : PopupDescriptor
{
    public object item;

    public PopupKind10(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind10", "PopupKind10");
    }
}

public sealed class PopupKind11 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind11", "PopupKind11");
    }
}

public sealed class PopupKind12 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind12", "PopupKind12");
    }
}

public sealed class PopupKind13 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind13", "PopupKind13");
    }
}

public sealed class PopupKind18 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind18", "PopupKind18");
    }
}

public sealed class PopupKind19 : PopupDescriptor
{
    public System.Enum kind;
    public object item;

    public PopupKind19(System.Enum kind, object item)
    {
        this.kind = kind;
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item, kind };
    }

    public override void Init()
    {
        Init("Popups/PopupKind19", "PopupKind19");
    }
}

public sealed class PopupKind22 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind22", "PopupKind22");
    }
}

public sealed class PopupKind23 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind23", "PopupKind23");
    }
}

public sealed class PopupKind24 : PopupDescriptor
{
    public System.Enum kind;
    public object item;

    public PopupKind24(System.Enum kind, object item)
    {
        this.kind = kind;
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item, kind };
    }

    public override void Init()
    {
        Init("Popups/PopupKind24", "PopupKind24");
    }
}

public sealed class PopupKind26 : PopupDescriptor
{
    public object value;

    public PopupKind26(object value)
    {
        this.value = value;
    }

    public override object[] GetArguments()
    {
        return new object[] { value };
    }

    public override void Init()
    {
        Init("Popups/PopupKind26", "PopupKind26");
    }
}

public sealed class PopupKind27 : PopupDescriptor
{
    public object item;

    public PopupKind27(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind27", "ItemOffer");
    }
}

public sealed class PopupKind28 : PopupDescriptor
{
    public object item;

    public PopupKind28(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind28", "ItemOffer");
    }
}

public sealed class PopupKind29 : PopupDescriptor
{
    public object first;
    public object second;
    public bool flag;

    public PopupKind29(object first, object second, bool flag)
    {
        this.first = first;
        this.second = second;
        this.flag = flag;
    }

    public override object[] GetArguments()
    {
        return new object[] { first, second, flag };
    }

    public override void Init()
    {
        Init("Popups/PopupKind29", "ItemOffer");
    }
}

public sealed class PopupKind30 : PopupDescriptor
{
    public object item;

    public PopupKind30(object item)
    {
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind30", "PopupKind30");
    }
}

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

public sealed class PopupKind33 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind33", "PopupKind33");
    }
}

public sealed class PopupKind34 : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/PopupKind34", "PopupKind34");
    }
}

public sealed class PopupKind35 : PopupDescriptor
{
    public System.Enum kind;
    public object item;

    public PopupKind35(System.Enum kind, object item)
    {
        this.kind = kind;
        this.item = item;
    }

    public override object[] GetArguments()
    {
        return new object[] { kind, item };
    }

    public override void Init()
    {
        Init("Popups/PopupKind35", "PopupKind35");
    }
}

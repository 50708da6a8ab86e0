using OrvexEngine;

// A popup named by its prefab under Resources/Popups/ with a fixed argument
// list: the menus' panels that need no request class of their own.
public sealed class MenuPopupRequest : PopupDescriptor
{
    public const string Folder = "Popups/";

    readonly string prefabName;
    readonly object[] arguments;

    public MenuPopupRequest(string prefabName, params object[] arguments)
    {
        this.prefabName = prefabName;
        this.arguments = arguments ?? new object[0];
        Init();
    }

    public string PrefabName
    {
        get { return prefabName; }
    }

    public override object[] GetArguments()
    {
        return arguments;
    }

    public override void Init()
    {
        Init(Folder + prefabName, prefabName);
    }
}

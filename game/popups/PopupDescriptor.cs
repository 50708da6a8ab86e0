using OrvexEngine;

// Says which popup to open and with which arguments; the popup manager
// writes the outcome back into result (1 accepted, 2 dismissed).
public class PopupDescriptor
{
    // The shared number format of the popups and the mission texts.
    public const string NumberFormat = "N0";

    public string resourcePath;
    public string instanceName;
    public int result;
    // The screen that asks, when it lies beside the popups (the race's pause
    // menu): the popup is modal over it as well. Unset, what lies beside the
    // popups stays reachable (the continue offer screen under its quick
    // continue).
    public GameObject opener;
    // A notice that says what the screen under it is doing (looking for the
    // other player) stands over that screen: no shade hides it.
    public bool overTheScreen;

    public virtual object[] GetArguments()
    {
        return new object[0];
    }

    public virtual void Init()
    {
        resourcePath = "Popups/Popup";
        instanceName = "Popup";
    }

    protected void Init(string path, string name)
    {
        resourcePath = path;
        instanceName = name;
    }

    // Loaded on every show; null when the prefab is missing or no game object.
    public GameObject Instantiate(Vector3 position)
    {
        Init();
        var prefab = LoadPrefab() as GameObject;
        if (prefab == null)
            return null;
        var made = (GameObject)Object.Instantiate(prefab, position, Quaternion.identity);
        made.name = instanceName;
        return made;
    }

    protected virtual Object LoadPrefab()
    {
        return Resources.Load(resourcePath);
    }

    public static string FormatNumber(double value)
    {
        return PlayerNumbers.Whole(value);
    }
}

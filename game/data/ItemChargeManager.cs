using System.Collections;
using Newtonsoft.Json.Linq;

// The item charge settings: the stored configuration document, parsed once
// at start-up. A missing or unreadable document leaves no configuration (the
// latter logged) and still counts as loaded, so the start-up goes on.
public sealed class ItemChargeManager : ILoadable
{
    public const string DocumentKey = "item_charges";

    static ItemChargeManager instance;

    LoadResponse response;

    public JToken Configuration { get; private set; }
    public bool IsReady { get; private set; }

    public static ItemChargeManager Instance
    {
        get { return instance ?? (instance = new ItemChargeManager()); }
    }

    public static void Reset()
    {
        instance = null;
    }

    public IEnumerator LoadRoutine()
    {
        Configuration = DataDocument.Read(DocumentKey);
        SetLoadResponse(true, true, string.Empty);
        IsReady = true;
        yield break;
    }

    public LoadResponse GetLoadResponse()
    {
        return response;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        response = new LoadResponse(done, succeeded, message);
    }
}

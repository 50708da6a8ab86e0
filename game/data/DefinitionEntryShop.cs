using Newtonsoft.Json.Linq;

// What the shop shows of a definition: its place in the shop's order,
// whether it is listed before the player owns it, and its icon collection
// ("sort", "listed", "icons" of its "game_data" entry); and the file of its
// first variant, which a listed item must have.
public sealed partial class DefinitionEntry
{
    public int sortOrder;
    public bool listedWhenLocked;
    public string iconCollection;

    public bool HasVariants
    {
        get { return FirstVariantId != null; }
    }

    // Null when the first variant names no file.
    public string FirstVariantAsset
    {
        get { return FindVariantFile(FirstVariantId); }
    }

    internal void ReadShopFields(JObject body)
    {
        sortOrder = DataDocument.ToInt(body["sort"]);
        listedWhenLocked = DataDocument.ToInt(body["listed"]) != 0 || IsTrue(body["listed"]);
        iconCollection = DataDocument.ToText(body["icons"]);
    }

    static bool IsTrue(JToken token)
    {
        return token != null && token.Type == JTokenType.Boolean && (bool)token;
    }
}

using OrvexEngine;

// Shows the model variant of the player's selected item: one of seven
// category objects, or the eighth when the category is unknown.
public class SelectionVariantSwitcher : MonoBehaviour
{
    public static readonly string[] CategoryNames = { "compact", "coupe", "roadster", "muscle", "truck", "buggy", "classic" };
    public const int FallbackVariant = 7;

    public GameObject[] variants = new GameObject[8];

    public void Start()
    {
        IDefinitionTables tables = FoundationServices.DefinitionTables;
        string selected = SaveManager.Data != null ? SaveManager.Data.GetSelectedItemId(0) : null;
        IDefinitionRecord record = tables != null ? tables.TryGetRecord(0, selected) : null;
        foreach (GameObject variant in variants)
            if (variant != null)
                variant.SetActive(false);
        int index = record != null && record.Category != null
                        ? System.Array.IndexOf(CategoryNames, record.Category)
                        : -1;
        GameObject shown = variants[index >= 0 ? index : FallbackVariant];
        if (shown != null)
            shown.SetActive(true);
    }
}

using OrvexEngine;

// The globe's level marker for the content map: gives the node beside it
// the catalogue's definition of the level it stands for. A level the
// catalogue does not know is named in one error and its marker hides.
public sealed class ContentMapMarker : MonoBehaviour, ILevelMarker
{
    public ContentMapNode node;

    public void SetUp(IGlobeLevel level, Object settingA, Object settingB)
    {
        if (node == null)
            node = GetComponent<ContentMapNode>();
        ContentDefinition definition = level != null ? ContentCatalog.Instance.TryGetDefinition(level.Id) : null;
        if (definition == null || node == null)
        {
            Debug.LogError("ContentMapMarker: " + (node == null ? "no map node for level " : "the catalogue has no definition ") +
                           (level != null ? level.Id : "(none)") + "; its marker is hidden");
            gameObject.SetActive(false);
            return;
        }
        node.Setup(definition, null, null);
    }
}

using OrvexEngine;

// One open popup of the popup manager's stack.
public sealed class PopupEntry
{
    public GameObject popupObject;
    public Vector3 offset;
    public bool deep;
    // Covered by this popup though it lies beside the popups (see PopupDescriptor.opener).
    public GameObject opener;
    // No shade behind it (see PopupDescriptor.overTheScreen).
    public bool overTheScreen;

    public PopupEntry(GameObject popupObject, Vector3 offset, bool deep)
    {
        this.popupObject = popupObject;
        this.offset = offset;
        this.deep = deep;
    }
}

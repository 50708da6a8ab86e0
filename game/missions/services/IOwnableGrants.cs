// The ownable catalogue as rewards grant from it.
public interface IOwnableGrants
{
    // False when the catalogue has no entry of that id.
    bool HasEntry(string id);
    // Grants the entry; false when the grant failed.
    bool Grant(string id);
    void GrantDefault();
}

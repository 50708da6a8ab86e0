// One row of the shop list: the item it sells and the key its title and
// description texts are made from.
[System.Serializable]
public sealed class ShopEntry
{
    public string nameKey;
    public string id;
}

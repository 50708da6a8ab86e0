// One prize of a mystery box: prize type 0-7 and what it names.
public sealed class MysteryBoxPrize
{
    public string id;
    public string variantId;
    public int type;
    public int amount;
}

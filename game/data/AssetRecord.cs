using OrvexEngine;

public sealed class AssetRecord
{
    public string itemId;
    public string variantText;
    public string extraText;
    public int amount;
}

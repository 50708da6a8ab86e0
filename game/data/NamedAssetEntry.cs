using OrvexEngine;

// One race setup of the asset table: the asset records it lists.
public sealed class NamedAssetEntry
{
    public string name;
    public AssetRecord[] secondaryRecords = new AssetRecord[0];
    public AssetRecord[] primaryRecords = new AssetRecord[0];
}

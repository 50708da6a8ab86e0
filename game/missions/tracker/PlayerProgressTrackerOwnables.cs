using System.Collections.Generic;
using Newtonsoft.Json.Linq;

// The mission table's ownable entries: the bundles a mission reward grants
// by its "ownable" id. Each element is { "ownable": ID, "variants": [
// { "value": ..., "value2": ..., "kind": MEMBER of OwnableKind, "text": ...,
// "details": ..., "name": ... } ] }; they join the ownable catalogue, which
// then stands for the missions' ownable grants.
public sealed partial class PlayerProgressTracker
{
    public const string OwnablesKey = "ownables";
    public const string VariantsKey = "variants";

    static void LoadOwnables(JToken root)
    {
        ForEach(root, OwnablesKey, node =>
        {
            var entry = new OwnableEntry { Id = MissionNode.Text(node, "ownable"), Variants = new List<OwnableVariant>() };
            ForEach(node, VariantsKey, variant => entry.Variants.Add(ReadOwnableVariant(variant)));
            OwnableCatalog.Instance.Register(entry);
        });
        if (MissionServices.Ownables == null)
            MissionServices.Ownables = new OwnableCatalogRewards();
    }

    // One variant of an ownable, as the ownables and the timed rewards write it.
    static OwnableVariant ReadOwnableVariant(JToken variant)
    {
        return new OwnableVariant {
            Value = MissionNode.Text(variant, "value") ?? string.Empty,
            Value2 = MissionNode.Text(variant, "value2"),
            Kind = MissionNode.ParseMember<OwnableKind>(MissionNode.Text(variant, MissionKeys.Kind)),
            Text3 = MissionNode.Text(variant, "text"),
            Text4 = MissionNode.Text(variant, MissionKeys.Details),
            Text5 = MissionNode.Text(variant, MissionKeys.Name),
        };
    }
}

using System.Collections.Generic;

// One link of the progression chain: its definitions in load order.
public sealed class ContentGroup
{
    public string Id = string.Empty;
    public string Tag = string.Empty;
    public string NextGroupId = string.Empty;
    public string Extra = string.Empty;
    public List<ContentDefinition> Definitions = new List<ContentDefinition>();
}

using System.Collections.Generic;
using OrvexEngine;

// The mesh filters of collected objects that share one first material.
public sealed class MaterialGroup
{
    public Material material;
    public List<MeshFilter> meshFilters = new List<MeshFilter>();
}

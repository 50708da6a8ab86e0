using System.Collections.Generic;

// A mission as the catalogue reads it: its id and its objectives.
public sealed class CatalogMission
{
    public string Id;
    public List<CatalogObjective> Objectives = new List<CatalogObjective>();
}

using OrvexEngine;

// The prefabs a track box copies its visual, effect and shadow from.
public sealed class PowerupBoxTemplates
{
    public GameObject visualPrefab;
    public GameObject effectPrefab;
    public GameObject shadowPrefab;
}

using OrvexEngine;

// The physics layers of track objects, resolved from the project's layer
// names on first use. A project without one of the layers leaves objects on
// their own layer; tests set the indices.
public static class TrackLayers
{
    public const string MarkedParentLayerName = "MarkedParent";
    public const string SmashableLayerName = "Smashable";
    // The layer of sensed obstacles; also the tag they carry.
    public const string SensedLayerName = RacerTags.SensedTag;
    // Projectiles never hit objects on this layer.
    public const string ProjectileImmuneLayerName = PowerupProjectile.ProjectileImmuneLayerName;

    static int? markedParent;
    static int? smashable;
    static int? sensed;
    static int? projectileImmune;

    public static int MarkedParent { get { return Resolve(ref markedParent, MarkedParentLayerName); } }
    public static int Smashable { get { return Resolve(ref smashable, SmashableLayerName); } }
    public static int Sensed { get { return Resolve(ref sensed, SensedLayerName); } }
    public static int ProjectileImmune { get { return Resolve(ref projectileImmune, ProjectileImmuneLayerName); } }

    public static void Set(int markedParentLayer, int smashableLayer, int sensedLayer, int immuneLayer)
    {
        markedParent = markedParentLayer;
        smashable = smashableLayer;
        sensed = sensedLayer;
        projectileImmune = immuneLayer;
    }

    // Back to the project's layer names.
    public static void Reset()
    {
        markedParent = null;
        smashable = null;
        sensed = null;
        projectileImmune = null;
    }

    // Puts the object on the layer when the layer exists.
    public static void Assign(GameObject target, int layer)
    {
        if (target != null && layer >= 0 && layer < 32)
            target.layer = layer;
    }

    // The bit of the layer, 0 when the project has none.
    public static int MaskOf(int layer)
    {
        return layer >= 0 && layer < 32 ? 1 << layer : 0;
    }

    static int Resolve(ref int? cache, string name)
    {
        if (!cache.HasValue)
            cache = LayerMask.NameToLayer(name);
        return cache.Value;
    }
}

using OrvexEngine;

// Puts its object on the layer of sensed obstacles when it starts.
public class LayerAssigner : BaseBehaviour
{
    public bool assign = true;

    public override void Start()
    {
        TrackLayers.Assign(CachedGameObject, TrackLayers.Sensed);
    }
}

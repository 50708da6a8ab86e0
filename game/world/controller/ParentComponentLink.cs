using OrvexEngine;

// Finds the track-world controller on its parent, once, when first asked.
public class ParentComponentLink : BaseBehaviour
{
    public TrackWorldController linked;

    public TrackWorldController Linked
    {
        get
        {
            if (linked == null && CachedTransform.parent != null)
                linked = CachedTransform.parent.GetComponent<TrackWorldController>();
            return linked;
        }
    }
}

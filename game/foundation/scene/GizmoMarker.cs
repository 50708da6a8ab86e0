using OrvexEngine;

// Marks a spot in the editor: an icon at the object's position and, when
// selected, two spheres above and below it sized by its sphere collider.
// The player draws no gizmos, so it has no effect there.
public class GizmoMarker : MonoBehaviour
{
    public const string Icon = "marker.png";

    public Color color = new Color(0.5f, 0.5f, 0.5f, 0.75f);
    // The second variant doubles the lower sphere.
    public bool doubleSecondSphere;

    public void OnDrawGizmos()
    {
        Gizmos.DrawIcon(transform.position, Icon);
    }

    public void OnDrawGizmosSelected()
    {
        SphereCollider sphere = GetComponent<SphereCollider>();
        if (sphere == null)
            return;
        float radius = sphere.radius * transform.localScale.x * 0.5f;
        Gizmos.color = color;
        Gizmos.DrawSphere(transform.position + Vector3.up * radius, radius);
        Gizmos.DrawSphere(transform.position - Vector3.up * radius, doubleSecondSphere ? radius * 2f : radius);
    }
}

using OrvexEngine;

// Moves or turns its parent and removes its object once it has fallen below
// the death height.
public class ParentDrifter : MonoBehaviour
{
    const float Speed = 10f;

    public Transform pivot;
    public int deathHeight = -50;
    public DriftMode mode;
    public bool drifting;

    public void Update()
    {
        Transform parent = transform.parent;
        if (!drifting || mode == DriftMode.Translate)
        {
            if (parent != null)
                parent.Translate(new Vector3(0f, 0f, -Speed * Time.deltaTime), Space.Self);
        }
        else if (parent != null && pivot != null)
        {
            parent.RotateAround(pivot.position, Vector3.up, -Speed * Time.deltaTime);
        }
        if (drifting && transform.position.y < deathHeight)
            Destroy(gameObject);
    }

    public void Deactivate()
    {
        drifting = false;
    }

    public void LogState()
    {
        Debug.Log("ParentDrifter: " + name + " drifting");
    }
}

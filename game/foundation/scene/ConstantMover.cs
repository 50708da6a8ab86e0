using OrvexEngine;

// Drifts a target by a fixed step every frame (not scaled by time).
public class ConstantMover : MonoBehaviour
{
    public GameObject target;
    public float stepX;
    public float stepY;
    public float stepZ;
    public float positionX;
    public float positionY;
    public float positionZ;

    public void Start()
    {
        Vector3 position = target.transform.position;
        positionX = position.x;
        positionY = position.y;
        positionZ = position.z;
    }

    public void Update()
    {
        positionX += stepX;
        positionY += stepY;
        positionZ += stepZ;
        target.transform.position = new Vector3(positionX, positionY, positionZ);
    }
}

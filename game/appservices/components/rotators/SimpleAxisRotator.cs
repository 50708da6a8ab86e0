using OrvexEngine;

// Turns its object about chosen local axes at a fixed speed.
public class SimpleAxisRotator : MonoBehaviour
{
    public float speed = 100.0f;
    public bool rotateX;
    public bool rotateY;
    public bool rotateZ;
    public bool startPositive;
    public int direction = 1;

    public void Start()
    {
        Collider own = GetComponent<Collider>();
        if (own != null)
            own.isTrigger = true;
        if (!startPositive)
            direction = -1;
    }

    public void Update()
    {
        AxisRotator.RotateAxes(transform, rotateX, rotateY, rotateZ, speed * Time.deltaTime * direction);
    }
}

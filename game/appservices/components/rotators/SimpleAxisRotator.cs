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
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "SimpleAxisRotator: {0} turns about{1}{2}{3} at {4:0.#} degrees a second", name,
                                rotateX ? " x" : "", rotateY ? " y" : "", rotateZ ? " z" : "", speed * direction));
    }

    public void Update()
    {
        AxisRotator.RotateAxes(transform, rotateX, rotateY, rotateZ, speed * Time.deltaTime * direction);
    }
}

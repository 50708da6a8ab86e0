using OrvexEngine;

// Turns its object about chosen local axes, optionally at a speed scaled by
// the race's current value and optionally swinging between ±swingLimit.
public class AxisRotator : BaseBehaviour
{
    const float RaceValueScale = 40.0f;

    // Whether a race session was there at start.
    public bool raceSession;
    public float speed = 100.0f;
    public float swingLimit;
    public bool rotateX;
    public bool rotateY;
    public bool rotateZ;
    public bool raceLinked;
    public bool startPositive;
    public float swing;
    public int direction = 1;
    public float raceValue;
    public float currentSpeed;

    public override void Start()
    {
        base.Start();
        Collider own = CachedCollider;
        if (own != null)
            own.isTrigger = true;
        if (!startPositive)
            direction = -1;
        if (raceLinked)
            raceSession = SceneRaceLink.SessionExists();
        currentSpeed = speed;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        if (raceLinked)
        {
            if (raceSession && SceneRaceLink.Paused())
                return;
            if (raceSession)
                raceValue = SceneRaceLink.TableValue();
            currentSpeed = speed * (raceValue / RaceValueScale);
        }
        float step = currentSpeed * delta * direction;
        RotateAxes(CachedTransform, rotateX, rotateY, rotateZ, step);
        if (swingLimit == 0f)
            return;
        swing += step;
        if (direction == 1 && swing > swingLimit)
            direction = -1;
        else if (direction == -1 && swing < -swingLimit)
            direction = 1;
    }

    // One rotation per enabled axis, x then y then z.
    public static void RotateAxes(Transform turned, bool x, bool y, bool z, float step)
    {
        if (x)
            turned.Rotate(step, 0f, 0f);
        if (y)
            turned.Rotate(0f, step, 0f);
        if (z)
            turned.Rotate(0f, 0f, step);
    }
}

using System.Collections;
using OrvexEngine;

// Pushes an object of the camera rig along a curve once, scaled by how far
// this object stood from it; then turns off the rig's follow script.
public class CameraApproachMover : BaseBehaviour
{
    public const string RigName = "Rig";
    public const string MountName = "Mount";
    public const string FinishedScript = "CameraRigFollow";

    public GameObject target;
    public AnimationCurve curve = AnimationCurve.EaseInOut(0f, 0f, 1f, 1f);
    public float referenceDistance = 75.0f;
    public float startDelay;
    public float elapsed;
    public float measuredDistance;
    public float amplitude;
    public bool running = true;

    public override void Start()
    {
        base.Start();
        target = FindTarget();
        if (target != null)
            Measure(Vector3.Distance(target.transform.position, CachedTransform.position));
        if (startDelay != 0f)
        {
            running = false;
            StartCoroutine(DelayRoutine(startDelay));
        }
    }

    static GameObject FindTarget()
    {
        Camera main = Camera.main;
        if (main == null || main.transform.parent == null)
            return null;
        Transform found = main.transform.parent;
        foreach (string name in new[] { RigName, MountName, RigName })
        {
            found = found.Find(name);
            if (found == null)
                return null;
        }
        return found.gameObject;
    }

    // 1 at the reference distance (or nearer), 0 at twice it, growing again beyond.
    public void Measure(float distance)
    {
        measuredDistance = distance < referenceDistance ? referenceDistance : distance;
        amplitude = Mathf.Abs(referenceDistance - Mathf.Abs(referenceDistance - measuredDistance)) / referenceDistance;
    }

    public IEnumerator DelayRoutine(float delay)
    {
        yield return new WaitForSeconds(delay);
        running = true;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        if (!running)
            return;
        float endTime = curve[curve.length - 1].time;
        if (elapsed < endTime)
        {
            float v = curve.Evaluate(elapsed) * amplitude;
            if (target != null)
                target.transform.localPosition = new Vector3(v, v, v);
            elapsed += delta;
            return;
        }
        var script = GetComponent(FinishedScript) as Behaviour;
        if (script != null)
            script.enabled = false;
    }
}

using OrvexEngine;

// Keeps an object turned toward the race camera.
public class LookAtTarget : BaseBehaviour
{
    public GameObject target;

    public override void Awake()
    {
        base.Awake();
        Debug.Log("LookAtTarget: " + name + " turns toward the race camera");
    }

    public void Update()
    {
        if (target != null && CameraDirector.Exists)
            target.transform.LookAt(CameraDirector.Instance.transform, Vector3.up);
    }
}

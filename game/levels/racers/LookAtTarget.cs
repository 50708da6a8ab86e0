using OrvexEngine;

// Keeps an object turned toward the race camera.
public class LookAtTarget : BaseBehaviour
{
    public GameObject target;

    public void Update()
    {
        if (target != null && CameraDirector.Exists)
            target.transform.LookAt(CameraDirector.Instance.transform, Vector3.up);
    }
}

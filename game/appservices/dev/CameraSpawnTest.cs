#if DEVELOPMENT_BUILD
using OrvexEngine;

// Drops a prefab in front of the main camera: the camera steps one unit
// forward and the copy appears where it now stands.
public class CameraSpawnTest : BaseBehaviour
{
    public bool SpaceWentDown()
    {
        return Input.GetKeyDown(KeyCode.Space);
    }

    // The cast comes first so that a wrong object leaves the camera where it was.
    public GameObject Spawn(Object prefab)
    {
        var original = (GameObject)prefab;
        Camera camera = Camera.main;
        if (camera == null)
        {
            Debug.LogError("Camera spawn test: the scene has no main camera");
            return null;
        }
        Transform view = camera.transform;
        view.position = view.position + view.forward;
        var copy = (GameObject)Instantiate(original, view.position, Quaternion.identity);
        copy.SetActive(true);
        return copy;
    }
}
#endif

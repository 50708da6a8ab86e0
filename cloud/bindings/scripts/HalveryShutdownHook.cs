using OrvexEngine;

// Destroys the cloud client when the application quits.
public class HalveryShutdownHook : MonoBehaviour
{
    void OnApplicationQuit()
    {
        if (!Application.isEditor)
            HalveryManager.Destroy();
    }
}

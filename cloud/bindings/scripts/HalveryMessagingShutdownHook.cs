using OrvexEngine;

// Tears the native messaging side down when the application quits.
public class HalveryMessagingShutdownHook : MonoBehaviour
{
    void OnApplicationQuit()
    {
        if (!Application.isEditor)
            HalveryActorProxy.Destroy();
    }
}

using OrvexEngine;

// Broadcasts one of two texts at start, chosen in the scene.
public class PlatformTextAnnouncer : MonoBehaviour
{
    public const string TextEvent = "PlatformText";

    public string firstText = "Tap to steer";
    public string secondText = "Tilt to steer";
    public PlatformTextChoice choice;

    public void Start()
    {
        if (choice == PlatformTextChoice.First)
            EventBus.Broadcast(TextEvent, firstText);
        else if (choice == PlatformTextChoice.Second)
            EventBus.Broadcast(TextEvent, secondText);
    }
}

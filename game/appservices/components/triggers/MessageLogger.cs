using OrvexEngine;

// Writes one fixed line to the log when it starts.
public class MessageLogger : MonoBehaviour
{
    public const string Line = "Scene marker reached";

    public void Start()
    {
        Debug.Log(Line);
    }
}

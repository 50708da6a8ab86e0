using OrvexEngine;

// Keeps a scene's own play mode for the race session to find when the race
// settings carry none.
public sealed class PlayModeHolder : MonoBehaviour
{
    public PlayModeRecord record;

    public void Awake()
    {
        Debug.Log("PlayModeHolder: the scene's play mode is " +
                  (record != null && !string.IsNullOrEmpty(record.id) ? record.id : "none"));
    }
}

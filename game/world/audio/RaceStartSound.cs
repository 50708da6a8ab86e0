using OrvexEngine;

// Sounds the event sound player of its object as the race starts (the
// countdown's release), by the object's name.
public sealed class RaceStartSound : MonoBehaviour
{
    public void Awake()
    {
        EventBus.AddListener(RaceEvents.RaceStart, this, payload => Sound());
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    void Sound()
    {
        EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, name);
        EventSoundPlayer player = GetComponent<EventSoundPlayer>();
        if (player == null || player.pool == null)
        {
            Debug.LogWarning("RaceStartSound: " + name + " has no event sound player to sound at the start");
            return;
        }
        int playing = 0;
        foreach (AudioSource source in player.pool)
            if (source != null && source.isPlaying)
                ++playing;
        AudioClip clip = player.source != null ? player.source.clip : null;
        Debug.Log("RaceStartSound: the race starts: " + name + " sounds " + (clip != null ? clip.name : "nothing") + " on " + playing +
                  " of its " + player.pool.Count + " sources frame " + Time.frameCount);
    }
}

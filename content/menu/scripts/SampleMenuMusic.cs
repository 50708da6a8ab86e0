using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Beside the menu's sound director: starts the menu's music once the
    // director has read its table and hears its events. No game class starts
    // the menu's music, so the menu's content asks for it by name.
    public class SampleMenuMusic : MonoBehaviour
    {
        const string MusicEvent = "SoundCue103";

        public string music = "menu";

        public IEnumerator Start()
        {
            GameAudio director = GetComponent<GameAudio>();
            if (director == null || string.IsNullOrEmpty(music))
                yield break;
            while (!director.ready)
                yield return null;
            // The director hears its events from its own Start on.
            yield return null;
            EventBus.Broadcast(MusicEvent, music);
        }
    }
}

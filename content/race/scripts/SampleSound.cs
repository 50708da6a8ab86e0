using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the level's sound director: gives it the race's own sound table
    // when the level runs without the start-up loader, starts the level's
    // music once the table is read, and logs each sound the moment a source
    // starts it ("sample-sound <key> plays ..."), so a headless run on the
    // null sink still shows what was heard.
    public class SampleSound : MonoBehaviour
    {
        public TextAsset soundTable;
        // The music's name for the director ("menu"); empty leaves it to the race's events.
        public string music = "";

        readonly Dictionary<AudioSource, AudioClip> playing = new Dictionary<AudioSource, AudioClip>();

        public void Awake()
        {
            if (Loader.IsLoaded || soundTable == null)
                return;
            GameUtility.SetPrefString(GameAudio.TablePreference, soundTable.text);
            GameAudio.GameReady = () => true;
        }

        public IEnumerator Start()
        {
            GameAudio director = GetComponent<GameAudio>();
            while (director != null && !director.ready)
                yield return null;
            // The director hears its events from its own Start on.
            yield return null;
            Debug.Log("sample-sound table " + (director != null ? director.definitions.Count : 0) + " sounds");
            if (director != null && music != "")
                EventBus.Broadcast("SoundCue103", music);
        }

        public void LateUpdate()
        {
            foreach (Object found in Object.FindObjectsOfType(typeof(AudioSource)))
            {
                var source = (AudioSource)found;
                AudioClip clip = source.isPlaying ? source.clip : null;
                AudioClip before;
                playing.TryGetValue(source, out before);
                if (clip != null && clip != before)
                    Debug.Log("sample-sound " + clip.name + " plays frame " + Time.frameCount + " on " + source.gameObject.name);
                playing[source] = clip;
            }
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Sample
{
    // Beside the level's sound director: logs its table's size once it is
    // ready and each sound the moment a source starts it ("sample-sound <key> plays ..."), so a headless run on the null sink
    // still shows what was heard. The sources are those on the director's own
    // object, on each racer as it spawns and on each object a sound emitter
    // plays from: the objects the director plays on, kept as the game names
    // them rather than looked up by type every frame.
    public class SampleSound : MonoBehaviour
    {
        readonly Dictionary<AudioSource, AudioClip> playing = new Dictionary<AudioSource, AudioClip>();
        readonly List<GameObject> holders = new List<GameObject>();
        // Filled per holder each frame, so the watch makes no array a frame.
        readonly List<AudioSource> sources = new List<AudioSource>();

        public void Awake()
        {
            HoldSources();
        }

        void HoldSources()
        {
            Hold(gameObject);
            EventBus.AddListener(RaceEvents.RacerSpawned, this, payload =>
            {
                if (payload.Is<RacerController>(0) && payload.Get<RacerController>(0) != null)
                    Hold(payload.Get<RacerController>(0).gameObject);
            });
            EventBus.AddListener(SoundEmitter.PlayEvent, this, payload =>
            {
                if (payload.Is<GameObject>(0))
                    Hold(payload.Get<GameObject>(0));
            });
        }

        void Hold(GameObject holder)
        {
            if (holder != null && !holders.Contains(holder))
                holders.Add(holder);
        }

        public IEnumerator Start()
        {
            GameAudio director = GetComponent<GameAudio>();
            if (director == null)
                yield break;
            while (!director.ready)
                yield return null;
            // The director hears its events from its own Start on.
            yield return null;
            Debug.Log("sample-sound table " + director.definitions.Count + " sounds");
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        public void LateUpdate()
        {
            holders.RemoveAll(holder => holder == null);
            foreach (GameObject holder in holders)
            {
                holder.GetComponents(sources);
                foreach (AudioSource source in sources)
                    Watch(source);
            }
            sources.Clear();
        }

        void Watch(AudioSource source)
        {
            AudioClip clip = source.isPlaying ? source.clip : null;
            AudioClip before;
            playing.TryGetValue(source, out before);
            if (clip != null && clip != before)
                Debug.Log("sample-sound " + clip.name + " plays frame " + Time.frameCount + " on " + source.gameObject.name);
            playing[source] = clip;
        }
    }
}

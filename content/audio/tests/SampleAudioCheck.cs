using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using OrvexEngine;

namespace Sample
{
    // Plays the sample's sounds through the game's own sound code and logs
    // what the engine's audio did, one "sample-audio" line a fact, for the
    // scene's script to check: the menu music and a race event's clip heard
    // at the mixer's output, every clip of the table loaded, and a damaged
    // and a missing clip reported without stopping the run.
    public class SampleAudioCheck : MonoBehaviour
    {
        const float Audible = 0.02f;
        const float Silent = 0.0005f;
        const float MixerWait = 10f;

        public TextAsset soundTable;
        public MixerProbe probe;
        public GameObject racer;

        RaceAudioDirector sound;

        IEnumerator Start()
        {
            GameAudio.GameReady = () => true;
            GameUtility.SetPrefString(GameAudio.TablePreference, WithBrokenEntries(soundTable.text));
            sound = new GameObject("Sound").AddComponent<RaceAudioDirector>();
            while (!sound.ready)
                yield return null;
            yield return null;
            CheckEveryClipLoads();
            yield return StartCoroutine(MenuMusic());
            yield return StartCoroutine(RacePickup());
            ChaseTargetHit();
            BrokenClips();
            Say("done");
            Application.Quit();
        }

        // The table as shipped and two entries whose clips are broken.
        static string WithBrokenEntries(string table)
        {
            string body = table.TrimEnd();
            body = body.Substring(0, body.Length - 1);
            return body + @",
              ""damaged_clip"": { ""path"": ""audio/damaged"", ""volume"": 1.0 },
              ""missing_clip"": { ""path"": ""audio/missing"", ""volume"": 1.0 } }";
        }

        void CheckEveryClipLoads()
        {
            int loaded = 0;
            foreach (KeyValuePair<string, SoundDefinition> entry in sound.definitions)
            {
                if (entry.Key == "damaged_clip" || entry.Key == "missing_clip")
                    continue;
                AudioClip clip = entry.Value.GetClip();
                if (clip != null && clip.name == entry.Key && clip.samples > 0)
                    ++loaded;
                else
                    Say("clip of " + entry.Key + " is wrong: " + (clip == null ? "none" : clip.name));
            }
            Say("table " + loaded + " clips loaded");
        }

        IEnumerator MenuMusic()
        {
            probe.Reset();
            EventBus.Broadcast("SoundCue103", "menu");
            yield return StartCoroutine(WaitForMixer(Audible, true));
            AudioSource music = sound.musicSources.Find(s => s.isPlaying);
            if (music == null)
            {
                Say("music none playing");
                yield break;
            }
            Say("music " + Describe(music.clip) + " playing " + sound.IsMusicPlaying("music_menu"));
            Say("mixer heard music " + Loud(probe.Peak));
            sound.StopMusic(0f);
            yield return StartCoroutine(WaitForMixer(Silent, false));
            Say("mixer after music " + (probe.Peak <= Silent ? "silent" : "loud"));
        }

        IEnumerator RacePickup()
        {
            probe.Reset();
            EventBus.Broadcast("PickupCollected", racer, "coin");
            SayPlayed("PickupCollected", "pickup");
            yield return StartCoroutine(WaitForMixer(Audible, true));
            Say("mixer heard pickup " + Loud(probe.Peak));
        }

        // The second track's chased drone losing a life: its lives left, its
        // first lives and its object.
        void ChaseTargetHit()
        {
            EventBus.Broadcast("ChaseTargetLives", 2, 3, racer);
            SayPlayed("ChaseTargetLives", "chase_lives");
        }

        void SayPlayed(string eventName, string key)
        {
            AudioSource shot = null;
            foreach (AudioSource source in racer.GetComponents<AudioSource>())
                if (source.isPlaying && source.clip != null && source.clip.name == key)
                    shot = source;
            Say("event " + eventName + " " + (shot != null ? Describe(shot.clip) + " playing" : "played nothing"));
        }

        void BrokenClips()
        {
            sound.PlaySound("damaged_clip");
            sound.PlaySound("missing_clip");
            Say("broken clips played " + sound.oneShotSources.FindAll(s => s.isPlaying).Count);
        }

        // Frames until the mixer's output has risen above the level, or
        // (loud false) eight fresh blocks of it, for at most MixerWait seconds
        // of wall-clock time: the mixer runs in real time, the frames at the
        // fixed step as fast as they can.
        IEnumerator WaitForMixer(float level, bool loud)
        {
            Stopwatch clock = Stopwatch.StartNew();
            if (!loud)
            {
                yield return null;
                probe.Reset();
            }
            while (clock.Elapsed.TotalSeconds < MixerWait && (loud ? probe.Peak < level : probe.Blocks < 8))
            {
                System.Threading.Thread.Sleep(2);
                yield return null;
            }
        }

        static string Loud(float peak)
        {
            return peak >= Audible ? "loud" : "silent " + peak.ToString("0.0000", CultureInfo.InvariantCulture);
        }

        static string Describe(AudioClip clip)
        {
            return clip.name + " channels " + clip.channels + " frequency " + clip.frequency + " samples " + clip.samples;
        }

        static void Say(string text)
        {
            OrvexEngine.Debug.Log("sample-audio " + text);
        }
    }
}

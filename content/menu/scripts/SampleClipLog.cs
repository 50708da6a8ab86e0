using OrvexEngine;

namespace Sample
{
    // Beside a button's sequence player: logs each clip the player starts
    // ("sample-game <button> clip <name> frame <n>"), for the tests.
    public sealed class SampleClipLog : MonoBehaviour
    {
        SequencePlayer player;
        SequenceClip logged;

        public void Start()
        {
            player = GetComponent<SequencePlayer>();
        }

        public void LateUpdate()
        {
            SequenceClip shown = player != null && player.IsPlaying() ? player.current : null;
            if (shown != null && shown != logged)
                Debug.Log(SampleBoot.Prefix + " " + gameObject.name + " clip " + shown.name + " frame " + Time.frameCount);
            logged = shown;
        }
    }
}

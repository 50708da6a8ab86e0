using OrvexEngine;

namespace Sample
{
    // Beside a sequence player: gives it one named clip that moves its
    // object from one offset of its place to another, which the data cannot
    // hold (the player's clips are built in code). Which clips a panel's
    // players have is the content's choice.
    public sealed class SampleSequenceClip : MonoBehaviour
    {
        public string clipName = string.Empty;
        public float duration = 0.25f;
        public Vector3 from;
        public Vector3 to;

        public void Awake()
        {
            SequencePlayer player = GetComponent<SequencePlayer>();
            if (player == null || clipName == string.Empty || player.HasClip(clipName))
                return;
            var clip = new SequenceClip(clipName);
            clip.duration = duration;
            clip.ease = SequenceEase.EaseOut;
            SequenceChannel position = clip.channels[SequenceClip.PositionChannel];
            position.enabled = true;
            position.keys.Add(new Vector4(from.x, from.y, from.z, 0f));
            position.keys.Add(new Vector4(to.x, to.y, to.z, 0f));
            clip.SetTarget(transform);
            player.clips.Add(clip);
        }
    }
}

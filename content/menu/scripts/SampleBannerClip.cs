using OrvexEngine;

namespace Sample
{
    // Gives a banner view's sequence player its show clip, which the data
    // cannot hold (the player's clips are built in code): the banner stays up
    // for the clip's seconds, and the queue shows the next one after it.
    // Logs each banner shown ("sample-game banner <title>: <body> frame <n>"),
    // for the tests.
    public sealed class SampleBannerClip : MonoBehaviour
    {
        public string clipName = NotificationBannerView.ShowSequenceName;
        public float seconds = 3f;
        int shownFrame = -1;

        public void Awake()
        {
            SequencePlayer player = GetComponent<SequencePlayer>();
            if (player == null || player.clips.Exists(c => c.name == clipName))
                return;
            var clip = new SequenceClip(clipName);
            clip.duration = seconds;
            clip.SetTarget(transform);
            player.clips.Add(clip);
        }

        public void Update()
        {
            if (shownFrame >= 0)
                return;
            shownFrame = Time.frameCount;
            LocalizedTextMesh[] texts = GetComponentsInChildren<LocalizedTextMesh>();
            Debug.Log(SampleBoot.Prefix + " banner " + (texts.Length > 0 ? texts[0].Key : string.Empty) + ": " +
                      (texts.Length > 1 ? texts[1].Key : string.Empty) + " frame " + shownFrame);
        }

        public void OnDisable()
        {
            shownFrame = -1;
        }
    }
}

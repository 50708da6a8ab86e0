using OrvexEngine;

namespace Sample
{
    // Beside the game's acknowledge notice: logs the two events its
    // acknowledgement sends ("sample-game notice acknowledged", "sample-game
    // notice follow-up"), for the tests; nothing in the sample follows them.
    public sealed class SampleNoticeEvents : MonoBehaviour
    {
        public void Awake()
        {
            EventBus.AddListener(AcknowledgeNoticePopup.NoticeAcknowledgedEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " notice acknowledged frame " + Time.frameCount));
            EventBus.AddListener(AcknowledgeNoticePopup.NoticeFollowUpEvent, this,
                p => Debug.Log(SampleBoot.Prefix + " notice follow-up frame " + Time.frameCount));
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }
    }
}

using OrvexEngine;

namespace Sample
{
    // No part of the game opens its notice or sends the backend's answer
    // to it, so the sample offers both on keys: F5 shows the game's notice,
    // F6 hands it the answer the sample has no backend to give. The notice
    // answers with its own message.
    public sealed class SampleNoticeKeys : MonoBehaviour
    {
        public void Update()
        {
            if (Input.GetKeyDown(KeyCode.F5) && PopupManager.Exists)
                PopupManager.Instance.Show(new NoticePopupRequest());
            else if (Input.GetKeyDown(KeyCode.F6))
                EventBus.Broadcast(NoticePanel.NoticeResultEvent, true);
        }
    }
}

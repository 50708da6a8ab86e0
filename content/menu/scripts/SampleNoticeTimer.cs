using OrvexEngine;

namespace Sample
{
    // Closes the game's status notice a while after it shows: the game
    // closes it on the waiting popup's close event, which nothing in the
    // sample sends.
    public sealed class SampleNoticeTimer : MonoBehaviour
    {
        public float seconds = 1f;
        float shownAt = -1f;

        public void Update()
        {
            MenuPanel panel = GetComponent<MenuPanel>();
            if (panel == null || panel.accepted || panel.dismissed)
                return;
            if (shownAt < 0f)
                shownAt = Time.time;
            else if (Time.time - shownAt >= seconds)
                panel.Close(new EventPayload(new object[] { MenuPanel.AcceptResult }));
        }
    }
}

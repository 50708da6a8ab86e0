using OrvexEngine;

namespace Sample
{
    // A small window over the sample: the frame time, and a toggle that pauses the particle fountain (the object
    // named by fountainName, when the level has one).
    public class DebugWindow : MonoBehaviour
    {
        public string fountainName = "Fountain";
        public Rect windowRect = new Rect(-1, -1, 156, 76);
        public bool fountainPaused;

        private float m_SmoothedFrameTime;

        void Update()
        {
            float dt = Time.deltaTime;
            m_SmoothedFrameTime = m_SmoothedFrameTime == 0 ? dt : Mathf.Lerp(m_SmoothedFrameTime, dt, 0.1f);
        }

        void OnGUI()
        {
            // Screens too small to keep the level visible beside it go without.
            if (Screen.width < windowRect.width * 2 || Screen.height < windowRect.height * 2)
                return;
            // By the right edge, clear of the title and the buttons along the bottom, unless placed otherwise.
            if (windowRect.x < 0)
                windowRect = new Rect(Screen.width - windowRect.width - 4, Screen.height / 2 - windowRect.height / 2,
                                      windowRect.width, windowRect.height);
            windowRect = GUI.ShowWindow(42, windowRect, DrawWindow, "Debug");
        }

        void DrawWindow(int id)
        {
            GUIAutoLayout.LabelText("Frame " + (m_SmoothedFrameTime * 1000).ToString("0.0") + " ms");
            bool paused = GUIAutoLayout.ToggleText(fountainPaused, " Pause fountain");
            if (paused != fountainPaused)
            {
                fountainPaused = paused;
                ApplyFountain();
            }
            GUI.DragWindowAnywhere();
        }

        void ApplyFountain()
        {
            GameObject fountain = GameObject.Find(fountainName);
            ParticleSystem particles = fountain != null ? fountain.GetComponent<ParticleSystem>() : null;
            if (particles == null)
                return;
            if (fountainPaused)
                particles.Pause();
            else
                particles.Play();
        }
    }
}

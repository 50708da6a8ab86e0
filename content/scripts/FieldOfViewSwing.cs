using OrvexEngine;

namespace Sample
{
    // Widens and narrows its camera's view around the stored field of view.
    public class FieldOfViewSwing : MonoBehaviour
    {
        public float degrees = 12.0f;
        public float period = 6.0f;

        Camera m_Camera;
        float m_Base;

        void Start()
        {
            m_Camera = camera;
            m_Base = m_Camera.fieldOfView;
        }

        void Update()
        {
            m_Camera.fieldOfView = m_Base + degrees * Mathf.Sin(Time.time * 2.0f * Mathf.PI / period);
        }
    }
}

using OrvexEngine;

namespace Sample
{
    // Swings its renderer's own material between two colours.
    public class ColorPulse : MonoBehaviour
    {
        public float period = 4.0f;

        Material m_Material;
        Color m_From;
        readonly Color m_To = new Color(0.2f, 0.45f, 0.95f, 1.0f);

        void Start()
        {
            m_Material = renderer.material;
            m_From = m_Material.color;
        }

        void Update()
        {
            float t = 0.5f - 0.5f * Mathf.Cos(Time.time * 2.0f * Mathf.PI / period);
            m_Material.color = Color.Lerp(m_From, m_To, t);
        }
    }
}

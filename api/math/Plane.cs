namespace OrvexEngine
{
    // The points p with Dot(normal, p) + distance = 0.
    public struct Plane
    {
        private Vector3 m_Normal;
        private float m_Distance;

        // The distance uses the given normal, not the normalised one, so its length scales it.
        public Plane(Vector3 inNormal, Vector3 inPoint)
        {
            m_Normal = Vector3.Normalize(inNormal);
            m_Distance = -Vector3.Dot(inNormal, inPoint);
        }

        public Vector3 normal { get { return m_Normal; } set { m_Normal = value; } }
        public float distance { get { return m_Distance; } set { m_Distance = value; } }

        // True when the ray meets the plane in front of its origin; enter is
        // the distance along the ray (negative for a plane behind it, 0 when parallel).
        public bool Raycast(Ray ray, out float enter)
        {
            float denominator = Vector3.Dot(ray.direction, m_Normal);
            float numerator = -Vector3.Dot(ray.origin, m_Normal) - m_Distance;
            if (Mathf.Approximately(denominator, 0f))
            {
                enter = 0f;
                return false;
            }
            enter = numerator / denominator;
            return enter > 0f;
        }
    }
}

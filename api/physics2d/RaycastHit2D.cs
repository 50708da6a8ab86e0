using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // One hit of a 2D ray query, filled by the engine field by field.
    [StructLayout(LayoutKind.Sequential)]
    public struct RaycastHit2D
    {
        private Vector2 m_Centroid;
        private Vector2 m_Point;
        private Vector2 m_Normal;
        private float m_Distance;
        private float m_Fraction;
        private Collider2D m_Collider;

        public Vector2 centroid { get { return m_Centroid; } }
        public Vector2 point { get { return m_Point; } }
        public Vector2 normal { get { return m_Normal; } }

        // Where along the cast the hit lies, as a fraction of the cast's length.
        public float fraction { get { return m_Fraction; } }
        public float distance { get { return m_Distance; } }

        public Collider2D collider { get { return m_Collider; } }

        // A destroyed collider counts as none.
        public Rigidbody2D rigidbody
        {
            get { return m_Collider != null ? m_Collider.attachedRigidbody : null; }
        }

        // The rigidbody's transform, else the collider's; null without a collider.
        public Transform transform
        {
            get
            {
                Rigidbody2D body = rigidbody;
                if (body != null)
                    return body.transform;
                return m_Collider != null ? m_Collider.transform : null;
            }
        }
    }
}

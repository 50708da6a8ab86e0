using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // One contact point of a 2D collision, seen from the receiving collider.
    [StructLayout(LayoutKind.Sequential)]
    public struct ContactPoint2D
    {
        private Vector2 m_Point;
        private Vector2 m_Normal;
        private Collider2D m_Collider;
        private Collider2D m_OtherCollider;

        public Vector2 point { get { return m_Point; } }

        // Points towards the receiver.
        public Vector2 normal { get { return m_Normal; } }

        // The other side's collider, then the receiver's own.
        public Collider2D collider { get { return m_Collider; } }
        public Collider2D otherCollider { get { return m_OtherCollider; } }
    }
}

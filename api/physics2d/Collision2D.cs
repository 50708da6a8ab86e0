using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // What a 2D collision message tells its receiver about the other side.
    // The engine creates it and fills the fields.
    [StructLayout(LayoutKind.Sequential)]
    public class Collision2D
    {
        private Rigidbody2D m_Rigidbody;
        private Collider2D m_Collider;
        private ContactPoint2D[] m_Contacts;
        private Vector2 m_RelativeVelocity;

        // The other side's rigidbody, or null when it has none.
        public Rigidbody2D rigidbody { get { return m_Rigidbody; } }

        // The other side's collider.
        public Collider2D collider { get { return m_Collider; } }

        public ContactPoint2D[] contacts { get { return m_Contacts; } }

        // The receiver's velocity relative to the other side at the first contact point.
        public Vector2 relativeVelocity { get { return m_RelativeVelocity; } }
    }
}

namespace OrvexEngine
{
    // What a character controller hit while moving, as the engine fills it;
    // the fields' order is the one native code writes.
    public class ControllerColliderHit
    {
        internal Object m_Controller;
        internal Collider m_Collider;
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal Vector3 m_MoveDirection;
        internal float m_MoveLength;
        internal int m_Push;

        public Collider collider
        {
            get { return m_Collider; }
        }

        public Rigidbody rigidbody
        {
            get { return m_Collider != null ? m_Collider.attachedRigidbody : null; }
        }

        public GameObject gameObject
        {
            get { return m_Collider != null ? m_Collider.gameObject : null; }
        }

        public Transform transform
        {
            get { return m_Collider != null ? m_Collider.transform : null; }
        }

        public Vector3 point
        {
            get { return m_Point; }
        }

        public Vector3 normal
        {
            get { return m_Normal; }
        }

        public Vector3 moveDirection
        {
            get { return m_MoveDirection; }
        }

        public float moveLength
        {
            get { return m_MoveLength; }
        }
    }
}

namespace OrvexEngine
{
    // The argument of the collision messages, built by the engine for the
    // receiving side: the pair's relative velocity, the other side's
    // rigidbody and collider, and the contacts.
    public class Collision
    {
        internal Vector3 m_RelativeVelocity;
        internal Rigidbody m_Rigidbody;
        internal Collider m_Collider;
        internal ContactPoint[] m_Contacts;
    }
}

namespace OrvexEngine
{
    // What a character controller hit while moving, as the engine fills it.
    public class ControllerColliderHit
    {
        internal Object m_Controller;
        internal Collider m_Collider;
        internal Vector3 m_Point;
        internal Vector3 m_Normal;
        internal Vector3 m_MoveDirection;
        internal float m_MoveLength;
        internal int m_Push;
    }
}

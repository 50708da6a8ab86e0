using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // One finger on the screen in the current frame: the 40 bytes of a native
    // touch slot, field for field.
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_RawPosition;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;

        public int fingerId
        {
            get { return m_FingerId; }
        }

        public Vector2 position
        {
            get { return m_Position; }
        }

        public Vector2 rawPosition
        {
            get { return m_RawPosition; }
        }

        public Vector2 deltaPosition
        {
            get { return m_PositionDelta; }
        }

        public float deltaTime
        {
            get { return m_TimeDelta; }
        }

        public int tapCount
        {
            get { return m_TapCount; }
        }

        public TouchPhase phase
        {
            get { return m_Phase; }
        }
    }
}

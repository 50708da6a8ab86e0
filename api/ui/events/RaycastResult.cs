namespace OrvexEngine.EventSystems
{
    // One hit of a raycaster; the all-zero record is no hit.
    public struct RaycastResult
    {
        private GameObject m_HitObject;
        public Raycaster raycaster;
        public float hitDistance;
        public float orderIndex;
        public int graphicDepth;

        public GameObject hitObject
        {
            get { return m_HitObject; }
            set { m_HitObject = value; }
        }
    }
}

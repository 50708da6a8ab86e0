namespace OrvexEngine.EventSystems
{
    // Base of the UI components: engine messages become overridable hooks, and
    // IsLive is the one test of whether a component takes part in the UI.
    public abstract class UIComponent : MonoBehaviour
    {
        // True between OnEnable and OnDisable; the enabled flag alone still reads
        // true during Awake and inside OnDisable.
        private bool m_EnableSeen;

        protected UIComponent()
        {
        }

        protected virtual void OnCanvasGroupChanged() { }
        protected virtual void OnDidApplyAnimationProperties() { }
        protected virtual void OnTransformParentChanged() { }
        protected virtual void OnBeforeTransformParentChanged() { }
        protected virtual void OnRectTransformDimensionsChange() { }

        public virtual bool IsLive()
        {
            return enabled && m_EnableSeen && gameObject.activeInHierarchy;
        }

        protected virtual void OnDestroy() { }

        protected virtual void OnDisable()
        {
            m_EnableSeen = false;
        }

        protected virtual void Start() { }

        protected virtual void OnEnable()
        {
            m_EnableSeen = true;
        }

        protected virtual void Awake() { }

        public bool HasBeenDestroyed()
        {
            return this == null;
        }
    }
}

using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Designer overrides of the sizes an object reports, and its exclusion from the group.
    public class LayoutOverrides : UIComponent, ILayoutElement, ILayoutExcluder
    {
        [SerializeField] private bool m_ExcludeFromLayout = false;
        [SerializeField] private float m_MinWidth = -1;
        [SerializeField] private float m_MinHeight = -1;
        [SerializeField] private float m_PreferredWidth = -1;
        [SerializeField] private float m_PreferredHeight = -1;
        [SerializeField] private float m_FlexibleWidth = -1;
        [SerializeField] private float m_FlexibleHeight = -1;

        public virtual bool excludeFromLayout
        {
            get { return m_ExcludeFromLayout; }
            set { if (PropertySetHelper.SetValue(ref m_ExcludeFromLayout, value)) MarkForRelayout(); }
        }

        public virtual void MeasureHorizontal() { }
        public virtual void MeasureVertical() { }

        public virtual float minWidth
        {
            get { return m_MinWidth; }
            set { if (PropertySetHelper.SetValue(ref m_MinWidth, value)) MarkForRelayout(); }
        }

        public virtual float minHeight
        {
            get { return m_MinHeight; }
            set { if (PropertySetHelper.SetValue(ref m_MinHeight, value)) MarkForRelayout(); }
        }

        public virtual float preferredWidth
        {
            get { return m_PreferredWidth; }
            set { if (PropertySetHelper.SetValue(ref m_PreferredWidth, value)) MarkForRelayout(); }
        }

        public virtual float preferredHeight
        {
            get { return m_PreferredHeight; }
            set { if (PropertySetHelper.SetValue(ref m_PreferredHeight, value)) MarkForRelayout(); }
        }

        public virtual float flexibleWidth
        {
            get { return m_FlexibleWidth; }
            set { if (PropertySetHelper.SetValue(ref m_FlexibleWidth, value)) MarkForRelayout(); }
        }

        public virtual float flexibleHeight
        {
            get { return m_FlexibleHeight; }
            set { if (PropertySetHelper.SetValue(ref m_FlexibleHeight, value)) MarkForRelayout(); }
        }

        public virtual int priority { get { return 1; } }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkForRelayout();
        }

        protected override void OnDisable()
        {
            MarkForRelayout();
            base.OnDisable();
        }

        protected override void OnTransformParentChanged() { MarkForRelayout(); }
        protected override void OnBeforeTransformParentChanged() { MarkForRelayout(); }
        protected override void OnDidApplyAnimationProperties() { MarkForRelayout(); }

        protected void MarkForRelayout()
        {
            if (!IsLive())
                return;
            LayoutRebuildJob.RequestLayout(transform as RectTransform);
        }
    }
}

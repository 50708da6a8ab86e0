using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Sizes its own rect transform to what the layout elements on it report.
    public class SizeToContent : UIComponent, ILayoutSelfDriver
    {
        private RectTransform m_Rect;
        [SerializeField] protected ContentFit m_WidthFit = ContentFit.None;
        [SerializeField] protected ContentFit m_HeightFit = ContentFit.None;

        public ContentFit widthFit
        {
            get { return m_WidthFit; }
            set { if (PropertySetHelper.SetValue(ref m_WidthFit, value)) MarkForRelayout(); }
        }

        public ContentFit heightFit
        {
            get { return m_HeightFit; }
            set { if (PropertySetHelper.SetValue(ref m_HeightFit, value)) MarkForRelayout(); }
        }

        private RectTransform rectTransform
        {
            get
            {
                if (m_Rect == null)
                    m_Rect = GetComponent<RectTransform>();
                return m_Rect;
            }
        }

        public virtual void ApplyVertical() { FitAxis(1); }
        public virtual void ApplyHorizontal() { FitAxis(0); }

        private void FitAxis(int axis)
        {
            ContentFit fit = axis == 0 ? m_WidthFit : m_HeightFit;
            if (fit == ContentFit.None)
                return;
            float size = fit == ContentFit.Minimum ? LayoutQuery.MinSizeOf(rectTransform, axis)
                                                   : LayoutQuery.PreferredSizeOf(rectTransform, axis);
            rectTransform.SetSizeAlongAxis((RectTransform.RectAxis)axis, size);
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkForRelayout();
        }

        protected override void OnDisable()
        {
            LayoutRebuildJob.RequestLayout(rectTransform);
            base.OnDisable();
        }

        protected override void OnRectTransformDimensionsChange() { MarkForRelayout(); }

        protected void MarkForRelayout()
        {
            if (!IsLive())
                return;
            LayoutRebuildJob.RequestLayout(rectTransform);
        }
    }
}

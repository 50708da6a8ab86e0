using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public enum ContentFit
    {
        None = 0,
        Minimum = 1,
        Preferred = 2,
    }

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

    public enum AspectPolicy
    {
        None = 0,
        WidthDrivesHeight = 1,
        HeightDrivesWidth = 2,
        FitInsideParent = 3,
        CoverParent = 4,
    }

    // Keeps a width-to-height ratio, at once rather than in the layout passes.
    public class AspectRatioKeeper : UIComponent, ILayoutSelfDriver
    {
        private RectTransform m_Rect;
        [SerializeField] protected AspectPolicy m_RatioMode = AspectPolicy.None;
        [SerializeField] protected float m_AspectRatio = 1;

        public AspectPolicy ratioMode
        {
            get { return m_RatioMode; }
            set { if (PropertySetHelper.SetValue(ref m_RatioMode, value)) MarkForRelayout(); }
        }

        public float aspectRatio
        {
            get { return m_AspectRatio; }
            set { if (PropertySetHelper.SetValue(ref m_AspectRatio, value)) MarkForRelayout(); }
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

        public virtual void ApplyVertical() { }
        public virtual void ApplyHorizontal() { }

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

        protected override void OnRectTransformDimensionsChange() { ApplyRatio(); }

        protected void MarkForRelayout()
        {
            if (!IsLive())
                return;
            ApplyRatio();
        }

        private Vector2 ParentSize()
        {
            var parent = rectTransform.parent as RectTransform;
            return parent == null ? Vector2.zero : parent.rect.size;
        }

        private float SizeDeltaFor(float size, int axis)
        {
            return size - ParentSize()[axis] * (rectTransform.anchorMax[axis] - rectTransform.anchorMin[axis]);
        }

        private void ApplyRatio()
        {
            RectTransform rect = rectTransform;
            switch (m_RatioMode)
            {
                case AspectPolicy.WidthDrivesHeight:
                    rect.SetSizeAlongAxis(RectTransform.RectAxis.Vertical, rect.rect.width / m_AspectRatio);
                    break;
                case AspectPolicy.HeightDrivesWidth:
                    rect.SetSizeAlongAxis(RectTransform.RectAxis.Horizontal, rect.rect.height * m_AspectRatio);
                    break;
                case AspectPolicy.FitInsideParent:
                case AspectPolicy.CoverParent:
                {
                    rect.anchorMin = Vector2.zero;
                    rect.anchorMax = Vector2.one;
                    rect.anchoredPosition = Vector2.zero;
                    Vector2 sizeDelta = Vector2.zero;
                    Vector2 parent = ParentSize();
                    bool wider = parent.y * m_AspectRatio < parent.x;
                    if (wider != (m_RatioMode == AspectPolicy.FitInsideParent))
                        sizeDelta.y = SizeDeltaFor(parent.x / m_AspectRatio, 1);
                    else
                        sizeDelta.x = SizeDeltaFor(parent.y * m_AspectRatio, 0);
                    rect.sizeDelta = sizeDelta;
                    break;
                }
            }
        }
    }
}

using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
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

using System;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Sets a root canvas's scale factor and reference pixels per unit every
    // frame from a fixed pixel size, a reference resolution or the screen's dpi.
    public class CanvasScaleController : UIComponent
    {
        [SerializeField] protected CanvasScaleMode m_ScaleMode = CanvasScaleMode.FixedPixelSize;
        [SerializeField] protected float m_ReferencePixelsPerUnit = 100;
        [SerializeField] protected float m_ScaleFactor = 1;
        [SerializeField] protected Vector2 m_ReferenceResolution = new Vector2(800, 600);
        [SerializeField] protected ResolutionMatchMode m_MatchMode = ResolutionMatchMode.BlendWidthHeight;
        [SerializeField] protected float m_MatchBlend = 0;
        [SerializeField] protected PhysicalSizeUnit m_PhysicalSizeUnit = PhysicalSizeUnit.Point;
        [SerializeField] protected float m_FallbackScreenDpi = 96;
        [SerializeField] protected float m_DefaultSpriteDpi = 96;
        [SerializeField] protected float m_WorldScaleFactor = 1;

        private Canvas m_Canvas;
        private float m_LastScaleFactor = 1;
        private float m_LastReferencePixelsPerUnit = 100;

        public CanvasScaleMode scaleMode { get { return m_ScaleMode; } set { m_ScaleMode = value; } }
        public float referencePixelsPerUnit { get { return m_ReferencePixelsPerUnit; } set { m_ReferencePixelsPerUnit = value; } }
        public float scaleFactor { get { return m_ScaleFactor; } set { m_ScaleFactor = value; } }
        public Vector2 referenceResolution { get { return m_ReferenceResolution; } set { m_ReferenceResolution = value; } }
        public ResolutionMatchMode matchMode { get { return m_MatchMode; } set { m_MatchMode = value; } }
        public float matchBlend { get { return m_MatchBlend; } set { m_MatchBlend = value; } }
        public PhysicalSizeUnit physicalSizeUnit { get { return m_PhysicalSizeUnit; } set { m_PhysicalSizeUnit = value; } }
        public float fallbackScreenDpi { get { return m_FallbackScreenDpi; } set { m_FallbackScreenDpi = value; } }
        public float defaultSpriteDpi { get { return m_DefaultSpriteDpi; } set { m_DefaultSpriteDpi = value; } }
        public float worldScaleFactor { get { return m_WorldScaleFactor; } set { m_WorldScaleFactor = value; } }

        protected virtual void ScaleFixedPhysicalSize()
        {
            float dpi = Screen.dpi;
            if (dpi == 0)
                dpi = m_FallbackScreenDpi;
            float unitDpi;
            switch (m_PhysicalSizeUnit)
            {
                case PhysicalSizeUnit.Centimetre: unitDpi = 2.54f; break;
                case PhysicalSizeUnit.Millimetre: unitDpi = 25.4f; break;
                case PhysicalSizeUnit.Inch: unitDpi = 1; break;
                case PhysicalSizeUnit.Point: unitDpi = 72; break;
                case PhysicalSizeUnit.Pica: unitDpi = 6; break;
                default: unitDpi = 1; break;
            }
            PushScaleFactor(dpi / unitDpi);
            PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit * unitDpi / m_DefaultSpriteDpi);
        }

        protected virtual void ScaleToReferenceResolution()
        {
            // Ratios divided in double precision, then rounded to float.
            float widthRatio = (float)((double)Screen.width / m_ReferenceResolution.x);
            float heightRatio = (float)((double)Screen.height / m_ReferenceResolution.y);
            float factor;
            switch (m_MatchMode)
            {
                case ResolutionMatchMode.BlendWidthHeight:
                {
                    float a = (float)Math.Log(widthRatio, 2.0);
                    float b = (float)Math.Log(heightRatio, 2.0);
                    factor = Mathf.Pow(2.0f, Mathf.Lerp(a, b, m_MatchBlend));
                    break;
                }
                case ResolutionMatchMode.UseSmallerRatio: factor = Mathf.Min(widthRatio, heightRatio); break;
                case ResolutionMatchMode.UseLargerRatio: factor = Mathf.Max(widthRatio, heightRatio); break;
                default: factor = 0; break;
            }
            PushScaleFactor(factor);
            PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        }

        protected virtual void ScaleFixedPixelSize()
        {
            PushScaleFactor(m_ScaleFactor);
            PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        }

        protected virtual void ScaleWorldCanvas()
        {
            PushScaleFactor(m_WorldScaleFactor);
            PushReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
        }

        protected virtual void ApplyScaling()
        {
            if (m_Canvas == null || !m_Canvas.isRootCanvas)
                return;
            if (m_Canvas.renderMode == RenderMode.World)
            {
                ScaleWorldCanvas();
                return;
            }
            switch (m_ScaleMode)
            {
                case CanvasScaleMode.FixedPixelSize: ScaleFixedPixelSize(); break;
                case CanvasScaleMode.ScaleToReferenceResolution: ScaleToReferenceResolution(); break;
                case CanvasScaleMode.FixedPhysicalSize: ScaleFixedPhysicalSize(); break;
            }
        }

        protected virtual void Update()
        {
            ApplyScaling();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            m_Canvas = GetComponent<Canvas>();
            ApplyScaling();
        }

        protected override void OnDisable()
        {
            PushScaleFactor(1);
            PushReferencePixelsPerUnit(100);
            base.OnDisable();
        }

        // Writes only on change, so an unchanged screen costs two comparisons a frame.
        private void PushScaleFactor(float value)
        {
            if (value == m_LastScaleFactor)
                return;
            if (m_Canvas != null)
                m_Canvas.scaleFactor = value;
            m_LastScaleFactor = value;
        }

        private void PushReferencePixelsPerUnit(float value)
        {
            if (value == m_LastReferencePixelsPerUnit)
                return;
            if (m_Canvas != null)
                m_Canvas.referencePixelsPerUnit = value;
            m_LastReferencePixelsPerUnit = value;
        }
    }
}

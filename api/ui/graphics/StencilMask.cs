using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Clips the graphics below it to its own graphic's shape through the stencil buffer.
    public class StencilMask : UIComponent, IRenderMaterialModifier, ISiblingGraphicListener, IRaycastFilter, IStencilMask
    {
        private const string kColorMaskProperty = "_ColorMask";

        private Material m_MaskMaterial;
        private Graphic m_Graphic;
        private RectTransform m_Rect;
        [SerializeField] private bool m_DrawMaskGraphic = true;

        public Graphic maskGraphic
        {
            get
            {
                if (m_Graphic == null)
                    m_Graphic = GetComponent<Graphic>();
                return m_Graphic;
            }
        }

        public RectTransform maskRect
        {
            get
            {
                if (ReferenceEquals(m_Rect, null))
                    m_Rect = GetComponent<RectTransform>();
                return m_Rect;
            }
        }

        // False keeps the stencil shape but hides the mask graphic's colour.
        public bool drawMaskGraphic
        {
            get { return m_DrawMaskGraphic; }
            set
            {
                if (m_DrawMaskGraphic == value)
                    return;
                m_DrawMaskGraphic = value;
                if (maskGraphic != null)
                    maskGraphic.MarkMaterialDirty();
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            BroadcastMaskChange();
        }

        // The flag goes first, so the renderer hears it is no longer a mask.
        protected override void OnDisable()
        {
            base.OnDisable();
            ReleaseMaskMaterial();
            BroadcastMaskChange();
        }

        public virtual void OnSiblingGraphicToggled()
        {
            BroadcastMaskChange();
        }

        public virtual bool IsMaskEnabled()
        {
            return IsLive() && maskGraphic != null;
        }

        // Asked of every graphic below, whatever the mask's own state.
        public virtual bool AcceptsRaycast(Vector2 screenPoint, Camera eventCamera)
        {
            return RectTransformUtility.RectangleContainsScreenPoint(maskRect, screenPoint, eventCamera);
        }

        public virtual Material ModifyRenderMaterial(Material baseMaterial)
        {
            ReleaseMaskMaterial();
            if (!IsLive())
                return baseMaterial;
            m_MaskMaterial = new Material(baseMaterial);
            m_MaskMaterial.name = "Mask of " + baseMaterial.name;
            m_MaskMaterial.hideFlags = (HideFlags)13;
            if (m_MaskMaterial.HasProperty(kColorMaskProperty))
                m_MaskMaterial.SetInt(kColorMaskProperty, m_DrawMaskGraphic ? 15 : 0);
            else
                Debug.LogWarning("Material " + baseMaterial + " has no colour mask property; the mask graphic stays visible", baseMaterial);
            return m_MaskMaterial;
        }

        private void ReleaseMaskMaterial()
        {
            if (m_MaskMaterial != null)
                UIObjectUtil.DestroySafely(m_MaskMaterial);
            m_MaskMaterial = null;
        }

        private void BroadcastMaskChange()
        {
            if (maskGraphic != null)
            {
                maskGraphic.canvasRenderer.isMask = IsLive();
                maskGraphic.MarkMaterialDirty();
            }
            List<Component> components = TempListPool<Component>.Borrow();
            GetComponentsInChildren(components);
            for (int i = 0; i < components.Count; ++i)
            {
                Component c = components[i];
                if (c == null || c.gameObject == gameObject)
                    continue;
                var aware = c as IMaskAware;
                if (aware != null)
                    aware.OnParentMaskStateChanged();
            }
            TempListPool<Component>.GiveBack(components);
        }
    }
}

using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // A graphic the masks above it clip: it draws with the stencil variant for its depth.
    public abstract class StencilGraphic : Graphic, IMaskAware
    {
        private const int kMaxStencilDepth = 8;

        private Material m_StencilMaterial;
        [SerializeField] private bool m_AcceptsMasking = true;
        private bool m_UnderMask;
        private int m_StencilDepth;
        private bool m_StencilStateDirty = true;

        public bool acceptsMasking
        {
            get { return m_AcceptsMasking; }
            set
            {
                if (m_AcceptsMasking == value)
                    return;
                m_AcceptsMasking = value;
                MarkMaterialDirty();
            }
        }

        public int stencilDepth
        {
            get
            {
                RefreshStencilState();
                return m_StencilDepth;
            }
        }

        public override Material material
        {
            get
            {
                RefreshStencilState();
                Material plain = base.material;
                if (!m_UnderMask)
                    return plain;
                if (m_StencilMaterial == null)
                    m_StencilMaterial = StencilMaterialCache.Acquire(plain, (1 << m_StencilDepth) - 1);
                return !ReferenceEquals(m_StencilMaterial, null) ? m_StencilMaterial : plain;
            }
            set { base.material = value; }
        }

        public virtual void OnParentMaskStateChanged()
        {
            m_StencilStateDirty = true;
            MarkMaterialDirty();
        }

        public override void MarkMaterialDirty()
        {
            base.MarkMaterialDirty();
            ReleaseStencilMaterial();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            m_StencilStateDirty = true;
        }

        protected override void OnDisable()
        {
            base.OnDisable();
            ReleaseStencilMaterial();
        }

        protected override void OnTransformParentChanged()
        {
            base.OnTransformParentChanged();
            m_StencilStateDirty = true;
        }

        private void RefreshStencilState()
        {
            if (!m_StencilStateDirty)
                return;
            m_StencilDepth = CountEnabledMasksAbove();
            m_UnderMask = false;
            List<Component> masks = TempListPool<Component>.Borrow();
            for (Transform t = transform.parent; m_AcceptsMasking && t != null; t = t.parent)
            {
                t.GetComponents(typeof(IStencilMask), masks);
                if (masks.Count > 0)
                {
                    m_UnderMask = true;
                    break;
                }
            }
            m_StencilStateDirty = false;
            TempListPool<Component>.GiveBack(masks);
        }

        // An object counts once however many masks it carries; at most 8 in all.
        private int CountEnabledMasksAbove()
        {
            int depth = 0;
            List<Component> masks = TempListPool<Component>.Borrow();
            for (Transform t = transform.parent; t != null; t = t.parent)
            {
                t.GetComponents(typeof(IStencilMask), masks);
                for (int i = 0; i < masks.Count; ++i)
                {
                    if (((IStencilMask)masks[i]).IsMaskEnabled())
                    {
                        depth = Mathf.Clamp(depth + 1, 0, kMaxStencilDepth);
                        break;
                    }
                }
            }
            TempListPool<Component>.GiveBack(masks);
            return depth;
        }

        private void ReleaseStencilMaterial()
        {
            StencilMaterialCache.Release(m_StencilMaterial);
            m_StencilMaterial = null;
        }
    }
}

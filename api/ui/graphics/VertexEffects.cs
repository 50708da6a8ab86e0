using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Base of the effects that edit a graphic's vertex list after it is filled.
    public abstract class VertexModifier : UIComponent, IVertexListModifier
    {
        private Graphic m_Graphic;

        protected Graphic ownerGraphic
        {
            get
            {
                if (m_Graphic == null)
                    m_Graphic = GetComponent<Graphic>();
                return m_Graphic;
            }
        }

        protected void MarkGraphicDirty()
        {
            if (ownerGraphic != null)
                ownerGraphic.MarkVerticesDirty();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            MarkGraphicDirty();
        }

        protected override void OnDisable()
        {
            MarkGraphicDirty();
            base.OnDisable();
        }

        public abstract void ModifyVertexList(List<UIVertex> vertices);
    }

    // An offset copy of every vertex, in one colour, under the graphic.
    public class DropShadowEffect : VertexModifier
    {
        private const float kMaxOffset = 600f;

        [SerializeField] private Color m_ShadowColor = new Color(0f, 0f, 0f, 0.5f);
        [SerializeField] private Vector2 m_ShadowOffset = new Vector2(1f, -1f);
        [SerializeField] private bool m_MultiplyGraphicAlpha = true;

        public Color shadowColor
        {
            get { return m_ShadowColor; }
            set
            {
                m_ShadowColor = value;
                MarkGraphicDirty();
            }
        }

        // Clamped to +-600 on each axis.
        public Vector2 shadowOffset
        {
            get { return m_ShadowOffset; }
            set
            {
                value.x = Mathf.Clamp(value.x, -kMaxOffset, kMaxOffset);
                value.y = Mathf.Clamp(value.y, -kMaxOffset, kMaxOffset);
                if (m_ShadowOffset == value)
                    return;
                m_ShadowOffset = value;
                MarkGraphicDirty();
            }
        }

        public bool multiplyGraphicAlpha
        {
            get { return m_MultiplyGraphicAlpha; }
            set
            {
                m_MultiplyGraphicAlpha = value;
                MarkGraphicDirty();
            }
        }

        // The range start..end-1 becomes the copies; the sources move to the end, in order.
        protected void AppendShadowCopies(List<UIVertex> vertices, Color32 color, int start, int end, float x, float y)
        {
            if (vertices.Capacity < vertices.Count * 2)
                vertices.Capacity = vertices.Count * 2;
            for (int i = start; i < end; ++i)
            {
                UIVertex v = vertices[i];
                vertices.Add(v);
                Vector3 position = v.position;
                position.x += x;
                position.y += y;
                v.position = position;
                Color32 c = color;
                if (m_MultiplyGraphicAlpha)
                    c.a = (byte)(c.a * vertices[i].color.a / 255);
                v.color = c;
                vertices[i] = v;
            }
        }

        public override void ModifyVertexList(List<UIVertex> vertices)
        {
            if (!IsLive())
                return;
            AppendShadowCopies(vertices, m_ShadowColor, 0, vertices.Count, m_ShadowOffset.x, m_ShadowOffset.y);
        }
    }

    // Four shadow copies, one per sign combination of the offset.
    public class OutlineEffect : DropShadowEffect
    {
        public override void ModifyVertexList(List<UIVertex> vertices)
        {
            if (!IsLive())
                return;
            float x = shadowOffset.x, y = shadowOffset.y;
            int n0 = vertices.Count;
            AppendShadowCopies(vertices, shadowColor, 0, n0, x, y);
            int n1 = vertices.Count;
            AppendShadowCopies(vertices, shadowColor, n0, n1, x, -y);
            int n2 = vertices.Count;
            AppendShadowCopies(vertices, shadowColor, n1, n2, -x, y);
            int n3 = vertices.Count;
            AppendShadowCopies(vertices, shadowColor, n2, n3, -x, -y);
        }
    }

    // The x and y of each vertex's position copied into its second UV set.
    public class PositionToUV1Effect : VertexModifier
    {
        public override void ModifyVertexList(List<UIVertex> vertices)
        {
            if (!IsLive())
                return;
            for (int i = 0; i < vertices.Count; ++i)
            {
                UIVertex v = vertices[i];
                v.uv1 = new Vector2(v.position.x, v.position.y);
                vertices[i] = v;
            }
        }
    }
}

using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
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
}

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
}

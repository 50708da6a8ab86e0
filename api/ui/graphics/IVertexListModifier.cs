using System.Collections.Generic;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Edits a graphic's fresh vertex list before it reaches the canvas renderer.
    public interface IVertexListModifier
    {
        void ModifyVertexList(List<UIVertex> vertices);
    }
}

using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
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
}

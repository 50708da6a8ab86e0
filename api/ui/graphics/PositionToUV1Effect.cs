using System.Collections.Generic;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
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

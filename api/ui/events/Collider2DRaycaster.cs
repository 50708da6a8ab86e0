using System.Collections.Generic;
using OrvexEngine.UI;

namespace OrvexEngine.EventSystems
{
    // Hits 2D colliders along the camera ray, in the order the physics reports them.
    public class Collider2DRaycaster : ColliderRaycaster
    {
        public override void Cast(PointerEventData pointer, List<RaycastResult> results)
        {
            Ray ray;
            float length;
            if (!PointerRay(pointer, out ray, out length))
                return;
            RaycastHit2D[] hits = Physics2D.GetRayIntersectionAll(ray, length, effectiveMask);
            if (hits.Length > 0)
                pointer.SetHitWorldPoint(hits[0].point, hits[0].normal);
            Vector3 eye = viewCamera.transform.position;
            for (int i = 0; i < hits.Length; i++)
            {
                Transform hitTransform = hits[i].transform;
                AppendHit(results, hits[i].collider.gameObject,
                    hitTransform != null ? Vector3.Distance(eye, hitTransform.position) : 0f);
            }
        }
    }
}

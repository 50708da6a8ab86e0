using OrvexEngine;

namespace Sample
{
    // Keeps a label centred on its point of the parent (the text mesh's
    // anchor is its top left, and its drawn size is known once it is
    // built).
    public sealed class SampleCentredText : MonoBehaviour
    {
        public Vector2 centre;

        public void LateUpdate()
        {
            Vector3 size = GetComponent<Renderer>().bounds.size;
            transform.localPosition = new Vector3(centre.x - size.x * 0.5f, centre.y + size.y * 0.5f, -2f);
        }
    }
}

using OrvexEngine;

namespace Sample
{
    // Draws the game's toolkit label with the text mesh on its object: the
    // game's screens write the label's text, the mesh follows it once they
    // have updated.
    public sealed class SampleLabelLink : MonoBehaviour
    {
        TextLabel label;
        TextMesh mesh;

        public void Awake()
        {
            label = GetComponent<TextLabel>();
            mesh = GetComponent<TextMesh>();
        }

        public void LateUpdate()
        {
            if (label != null && mesh != null && mesh.text != label.text)
                mesh.text = label.text;
        }
    }
}

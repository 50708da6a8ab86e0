using OrvexEngine;

namespace Sample
{
    // Beside a game text label on a holder of its own, without a text mesh:
    // the race ships one language and its own font, so the label looks up
    // no font replacement. Once it is awake it writes the mesh given here.
    public sealed class SampleTextLink : MonoBehaviour
    {
        public TextMesh mesh;

        public void Start()
        {
            LocalizedTextMesh text = GetComponent<LocalizedTextMesh>();
            if (text == null || mesh == null)
                return;
            text.textMesh = mesh;
            text.Refresh();
        }
    }
}

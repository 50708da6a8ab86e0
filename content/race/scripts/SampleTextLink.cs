using OrvexEngine;

namespace Sample
{
    // Beside a game text label on a holder of its own, without a text mesh:
    // the race draws its labels in its own font, so the label looks up no
    // font replacement. Once it is awake it writes the mesh given here; a
    // keyed label whose key the string table lacks leaves the mesh's own
    // text.
    public sealed class SampleTextLink : MonoBehaviour
    {
        public TextMesh mesh;

        public void Start()
        {
            LocalizedTextMesh text = GetComponent<LocalizedTextMesh>();
            if (text == null || mesh == null)
                return;
            var keyed = text as LocalizedTemplateText;
            if (keyed != null && !LocalizationStringTable.Instance.HasKey(keyed.Key))
                return;
            text.textMesh = mesh;
            text.Refresh();
        }
    }
}

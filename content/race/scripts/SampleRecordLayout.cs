using OrvexEngine;

namespace Sample
{
    // Lays out the game's record popup (a timed notice of the race's score)
    // on its prefab: a title and the score the game's panel writes. The
    // race's own box, colour and font draw it; the panel closes itself.
    public sealed class SampleRecordLayout : MonoBehaviour
    {
        public Mesh box;
        public Material colour;
        public Font font;

        public void Awake()
        {
            var widgets = new SampleRaceWidgets(box, colour, font);
            var content = new GameObject("content");
            content.SetActive(false);
            content.transform.parent = transform;
            content.transform.localPosition = Vector3.zero;
            Transform frame = content.transform;
            widgets.Box("border", frame, 0f, 0f, 186f, 76f, SampleRaceWidgets.Gold, 5f);
            widgets.Box("backing", frame, 0f, 0f, 180f, 70f, SampleRaceWidgets.Plain, 4f);
            widgets.Label("title", frame, "New record!", -70f, 14f, 18, Color.white);
            TextMesh score = widgets.Label("score", frame, string.Empty, -20f, -16f, 16, Color.white);
            var holder = new GameObject("score text");
            holder.transform.parent = score.transform;
            LocalizedTextMesh text = holder.AddComponent<LocalizedTextMesh>();
            content.SetActive(true);
            // The sample ships one language and its own font: no font replacement is looked up.
            text.textMesh = score;
            GetComponent<TimedNoticePanel>().valueLabel = text;
        }

        public void Start()
        {
            Debug.Log(SampleRaceScreens.Prefix + " record popup shown frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            Debug.Log(SampleRaceScreens.Prefix + " record popup closed frame " + Time.frameCount);
        }
    }
}

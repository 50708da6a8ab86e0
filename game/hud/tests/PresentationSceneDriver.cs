using System.Collections;
using Newtonsoft.Json.Linq;
using OrvexEngine;

namespace Game.Tests
{
    // Drives the presentation scene in the headless player: two popups stacked
    // and closed, a popup asked for only when idle, then the HUD covered and
    // uncovered, each step logged for the scene script to check.
    public class PresentationSceneDriver : MonoBehaviour
    {
        public const string Prefix = "presentation-scene";
        public float depthStep = 10f;

        static void Log(string text)
        {
            Debug.Log(Prefix + " " + text);
        }

        void Start()
        {
            StartCoroutine(Run());
        }

        static string Depth(PopupManager manager, int index)
        {
            return manager.entries[index].popupObject.transform.position.z.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        static void Close(PopupManager manager, int index, string result)
        {
            manager.entries[index].popupObject.GetComponent<MenuPanel>().Close(new EventPayload(new object[] { result }));
        }

        IEnumerator Run()
        {
            PopupManager manager = SingletonBehaviour<PopupManager>.Instance;
            manager.SetSpacing(depthStep);
            GameObject template = new GameObject("popup template");
            template.SetActive(false);
            template.AddComponent<RecordingPanel>();

            var first = new TemplateDescriptor { template = template };
            var second = new TemplateDescriptor { template = template };
            Coroutine firstShown = manager.Show(first);
            Coroutine secondShown = manager.Show(second);
            Log("stacked at " + Depth(manager, 0) + " and " + Depth(manager, 1));

            var idle = new TemplateDescriptor { template = template };
            yield return manager.Show(idle, 0f, 0f, 0f, true);
            Log("only when idle: result " + idle.result + ", open " + manager.OpenCount);

            Close(manager, 0, MenuPanel.AcceptResult);
            yield return firstShown;
            Log("first closed: result " + first.result + ", second restacked to " + Depth(manager, 0));
            Close(manager, 0, MenuPanel.CancelResult);
            yield return secondShown;
            Log("second closed: result " + second.result + ", open " + manager.OpenCount);

            GameConfig.Load(JArray.Parse("[{\"key\": \"" + FadeOverlay.FadeInDurationKey + "\", \"value\": \"0.25\"}," +
                                         " {\"key\": \"" + FadeOverlay.FadeOutDurationKey + "\", \"value\": \"0.25\"}]"));
            FadeOverlay hud = SingletonBehaviour<FadeOverlay>.Instance;
            hud.overlay = new GameObject("cover");
            hud.overlaySprite = hud.overlay.AddComponent<ToolkitSprite>();
            hud.overlay.SetActive(false);
            yield return StartCoroutine(hud.CreateRevealRoutine(() => Log("called back while uncovered")));
            yield return StartCoroutine(hud.CreateHideRoutine(() => Log("covered"), false));
            yield return StartCoroutine(hud.CreateHideRoutine(() => Log("called back while covered"), false));
            Log("cover state " + hud.state + ", alpha " + hud.overlaySprite.Color.a);
            yield return StartCoroutine(hud.CreateRevealRoutine(() => Log("uncovered")));
            Log("cover state " + hud.state + ", overlay shown " + hud.overlay.activeSelf);
            Log("done");
        }
    }
}

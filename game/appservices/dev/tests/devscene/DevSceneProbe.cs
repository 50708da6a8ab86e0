using OrvexEngine;

namespace Game.Tests
{
    // Drives the development scene in the headless player: the debug
    // selection's panel is shown first, then the web view's; the space key
    // drops the crate in front of the camera. Each line carries what the
    // scene's check reads.
    public class DevSceneProbe : MonoBehaviour
    {
        public DebugSelectionPanel selection;
        public WebViewTestPanel webView;
        public CameraSpawnTest spawner;
        public GameObject crate;
        public int switchFrame = 60;
        int frame;
        string shownSelection;

        public void Start()
        {
            webView.enabled = false;
            WebViewTestPanel.Open = (url, x, y, width, height) =>
            {
                Debug.Log(string.Format("dev-scene web view at {0} {1} size {2} {3} on {4}x{5}", x, y, width, height,
                                        Screen.width, Screen.height));
                WebViewer.OpenWebViewWithBounds(url, x, y, width, height);
            };
            WebViewTestPanel.Close = () =>
            {
                Debug.Log("dev-scene web view closed");
                WebViewer.CloseWebView();
            };
            shownSelection = DebugSelectionPanel.SelectedText;
            Debug.Log("dev-scene selection starts at " + shownSelection);
        }

        public void Update()
        {
            ++frame;
            if (DebugSelectionPanel.SelectedText != shownSelection)
            {
                shownSelection = DebugSelectionPanel.SelectedText;
                Debug.Log("dev-scene selection " + shownSelection + " at frame " + frame);
            }
            if (spawner.SpaceWentDown())
            {
                Vector3 at = spawner.Spawn(crate).transform.position;
                Debug.Log(string.Format("dev-scene spawned at {0:F1} {1:F1} {2:F1}", at.x, at.y, at.z));
            }
            if (frame == switchFrame)
            {
                selection.enabled = false;
                webView.enabled = true;
            }
        }
    }
}

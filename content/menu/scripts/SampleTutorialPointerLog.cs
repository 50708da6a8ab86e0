using OrvexEngine;

namespace Sample
{
    // Logs what the main menu's tutorial highlight points at: the button's
    // name and the screen point of its middle, counted from the top left as
    // touches are ("sample-game tutorial points at <button> (<x>, <y>)"),
    // so that a test can tap where a new player is shown to.
    public sealed class SampleTutorialPointerLog : MonoBehaviour
    {
        public void Awake()
        {
            EventBus.AddListener(MainMenuScreen.TutorialHighlightEvent, this, OnHighlight);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        // A highlight without a target is the pointer requests' error to name.
        // A menu the navigator keeps hidden hears the highlight too; only the
        // shown one logs it.
        void OnHighlight(EventPayload payload)
        {
            if (!gameObject.activeInHierarchy)
                return;
            object target = payload.Count > 0 ? payload.Get<object>(0) : null;
            var go = target as GameObject;
            var component = target as Component;
            Transform pointed = go != null ? go.transform : component != null ? component.transform : null;
            Camera camera = Camera.main;
            if (pointed == null || camera == null)
                return;
            Vector3 point = camera.WorldToScreenPoint(pointed.position);
            Debug.Log(SampleBoot.Prefix + " tutorial points at " + pointed.name + " (" + Mathf.RoundToInt(point.x) + ", "
                      + Mathf.RoundToInt(Screen.height - point.y) + ")");
        }
    }
}

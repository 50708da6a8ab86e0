using OrvexEngine;

namespace Game.Tests
{
    // Drives the component scene in the headless player: starts the track
    // mover, logs the gate's entries as the router dispatches them, the
    // swinging rotator's turns and how far the spinners turned.
    public class ComponentSceneProbe : MonoBehaviour
    {
        public TagTriggerRouter gate;
        public TrackMover runner;
        public AxisRotator swinger;
        public RaceSpeedSpinner seenSpinner;
        public RaceSpeedSpinner hiddenSpinner;
        int visibleFrames;
        int lastDirection;
        float moving;

        public void Start()
        {
            gate.AddColliderHandler("Player", c =>
                Debug.Log(string.Format("component-scene gate {0} z {1:F1}", c.gameObject.name, c.transform.position.z)),
                TagTriggerRouter.Enter);
            gate.AddHandler("Player", () => Debug.Log("component-scene gate left"), TagTriggerRouter.Exit);
            EventBus.Broadcast(TrackMover.StartEvent);
            lastDirection = swinger.direction;
        }

        // The frame time is the player's pinned one; each line carries what
        // the check needs of it.
        public void LateUpdate()
        {
            moving += Time.deltaTime;
            // Read in the same frame as the spinner's update, before this frame renders.
            if (seenSpinner.GetComponent<Renderer>().isVisible)
                ++visibleFrames;
            if (swinger.direction != lastDirection)
            {
                Debug.Log(string.Format("component-scene swing turns at {0:F2} beyond by {1:F2} step {2:F2}", swinger.swing,
                                        Mathf.Abs(swinger.swing) - swinger.swingLimit, swinger.speed * Time.deltaTime));
                lastDirection = swinger.direction;
            }
            if (Time.frameCount == 60)
            {
                Debug.Log(string.Format("component-scene runner speed {0:F1} off by {1:F2} frame travel {2:F2}", runner.currentSpeed,
                                        Mathf.Abs(runner.transform.position.z - moving * runner.currentSpeed),
                                        runner.currentSpeed * Time.deltaTime));
                Debug.Log(string.Format("component-scene spinners turned {0:F1} in {1} visible frames and {2:F1}",
                                        seenSpinner.transform.localEulerAngles.y, visibleFrames,
                                        hiddenSpinner.transform.localEulerAngles.y));
            }
        }
    }
}

using OrvexEngine;

namespace Sample
{
    // The mission list's reveal views: the game leaves who starts them to its
    // screens, so the sample starts each as the list opens: the progress bar
    // grows, the spark's effect plays, the rider takes its pose.
    public sealed class SampleRevealViews : MonoBehaviour
    {
        public BarRevealView bar;
        public EffectSequenceView effect;
        public GameObject spark;
        public CharacterPoseView pose;
        public string poseParameter = "cheer";
        public float poseX;
        public float poseY;
        public PosedTargetView posed;
        public Animator target;

        public void Start()
        {
            if (bar != null)
                bar.StartGrow();
            if (effect != null)
                effect.StartPlay(new EffectRecord { showObject = spark });
            if (pose != null)
                pose.StartPose(poseParameter, new Vector3(poseX, poseY, 0f));
            if (posed != null)
                posed.Show(target);
        }
    }
}

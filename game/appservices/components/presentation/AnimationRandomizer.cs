using OrvexEngine;

// Varies one animation state of its object at start: a random speed and a
// random start time, so copies of one object do not move in step.
public class AnimationRandomizer : BaseBehaviour
{
    public string stateName;
    public bool randomSpeed;
    public bool randomStartTime;
    public float minimumSpeed;
    public float maximumSpeed;

    public override void Start()
    {
        base.Start();
        Animation player = GetComponent<Animation>();
        AnimationState state = player != null && stateName != null ? player[stateName] : null;
        if (state == null)
            return;
        if (randomSpeed)
            state.speed = Random.Range(minimumSpeed, maximumSpeed);
        if (randomStartTime)
            state.time = Random.Range(0f, state.length);
    }
}

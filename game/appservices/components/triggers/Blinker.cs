using System;
using System.Collections;
using OrvexEngine;

// Switches its target on and off at random intervals until the stop event,
// which removes the target and turns the blinker off.
public class Blinker : BaseBehaviour
{
    public const string StopEvent = "BlinkersStop";

    public GameObject target;
    public float onMinimum = 1.0f;
    public float onMaximum = 1.5f;
    public float offMinimum = 0.25f;
    public float offMaximum = 0.5f;
    public bool showFirst = true;
    public float firstInterval;
    public bool running = true;

    // Engine uniform random float in [min, max]; a test sets another.
    public static Func<float, float, float> Draw = (min, max) => OrvexEngine.Random.Range(min, max);

    public override void Start()
    {
        base.Start();
        firstInterval = NextInterval(showFirst);
        if (firstInterval != 0f)
            StartCoroutine(BlinkRoutine(firstInterval, showFirst));
        EventBus.AddListener(StopEvent, this, p => Stop());
    }

    float NextInterval(bool show)
    {
        return show ? Draw(onMinimum, onMaximum) : Draw(offMinimum, offMaximum);
    }

    // The first interval only decides whether blinking starts.
    public IEnumerator BlinkRoutine(float first, bool show)
    {
        bool showNext = show;
        if (target != null)
            Debug.Log("Blinker: " + name + " blinks " + target.name);
        while (running)
        {
            float interval = NextInterval(showNext);
            if (target != null)
                target.SetActive(showNext);
            showNext = !showNext;
            yield return new WaitForSeconds(interval);
        }
        if (target != null)
            target.SetActive(false);
    }

    public void Stop()
    {
        running = false;
        showFirst = true;
        if (target != null)
        {
            target.SetActive(false);
            Destroy(target);
        }
        enabled = false;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}

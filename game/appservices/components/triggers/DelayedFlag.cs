using System.Collections;
using OrvexEngine;

// A flag that comes up a set time after the component starts; whatever reads
// it waits for that moment without a timer of its own.
public class DelayedFlag : BaseBehaviour
{
    public float delay;
    public bool armed;

    public override void Start()
    {
        base.Start();
        StartCoroutine(Arm(delay));
    }

    public IEnumerator Arm(float seconds)
    {
        yield return new WaitForSeconds(seconds);
        armed = true;
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "DelayedFlag: {0} is up {1:0.#} s after it started", name, seconds));
    }
}

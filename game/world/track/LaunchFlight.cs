using Random = OrvexEngine.Random;
using System;
using System.Collections;
using OrvexEngine;

// One curved flight of a launched track object: from its start up, sideways
// and along the direction, tumbling, timed by the shared flight curve.
public sealed class LaunchFlight
{
    readonly Transform moved;
    readonly float duration;
    Vector3 euler;
    public readonly Vector3 spin;
    public readonly Vector3 start;
    public readonly Vector3 target;

    public LaunchFlight(Transform moved, Vector3 euler, Vector3 direction, float duration, float height,
                        float spreadLeft, float spreadRight, float spinX, float spinY, float spinZ,
                        float reach = TrackInteractable.LaunchReach)
    {
        this.moved = moved;
        this.duration = duration;
        this.euler = euler;
        spin = new Vector3(-Random.Range(0f, spinX), Random.Range(0f, spinY), -Random.Range(0f, spinZ));
        start = moved.position;
        target = start + Vector3.up * height + Vector3.left * Random.Range(0f, spreadLeft) +
                 Vector3.right * Random.Range(0f, spreadRight) + direction.normalized * reach;
    }

    // The shared flight curve, or a straight line while no library is loaded.
    public static float Curve(float t)
    {
        AnimationCurve curve = CurveLibrary.Instance != null ? CurveLibrary.Instance.Get(CurveKind.Flight) : null;
        return curve != null ? curve.Evaluate(t) : t;
    }

    public static IEnumerator Nothing()
    {
        yield break;
    }

    // The flight, then the moved object switched off. A flight of no length
    // switches it off at once; one whose object was destroyed ends quietly.
    public IEnumerator RunThenHide()
    {
        IEnumerator flying = Run();
        while (flying.MoveNext())
            yield return flying.Current;
        if (moved != null)
            moved.gameObject.SetActive(false);
    }

    public IEnumerator Run()
    {
        float elapsed = 0f;
        while (elapsed < duration)
        {
            if (moved == null)
                yield break;
            float t = Curve(elapsed / duration);
            moved.position = Vector3.Slerp(start, target, t);
            moved.rotation = Quaternion.Euler(euler);
            elapsed += Time.deltaTime;
            euler += spin;
            yield return new WaitForEndOfFrame();
        }
    }
}

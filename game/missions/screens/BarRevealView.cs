using System.Collections;
using OrvexEngine;

// A bar that grows from nothing to its full width shortly after it appears.
public class BarRevealView : MonoBehaviour
{
    public const float StartDelay = 0.5f;

    public GameObject bar;
    public float fullWidth = 1f;
    public float scale = 1f;
    // Fraction of the full width per second; must be above 0 for the bar to fill.
    public float growthRate = 1f;

    public void SetBar(float t)
    {
        if (bar == null)
            return;
        bar.SetActive(t > 0f);
        Vector3 size = bar.transform.localScale;
        size.x = fullWidth * t * scale;
        bar.transform.localScale = size;
    }

    public Coroutine StartGrow()
    {
        return StartCoroutine(Grow());
    }

    IEnumerator Grow()
    {
        yield return new WaitForSeconds(StartDelay);
        float t = 0f;
        while (t < 1f)
        {
            t = Mathf.Min(t + growthRate * Time.deltaTime, 1f);
            SetBar(t);
            yield return new WaitForEndOfFrame();
        }
        Debug.Log("BarRevealView: bar at its full width");
    }
}

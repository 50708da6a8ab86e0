using System.Collections;
using OrvexEngine;

// A track prop whose moving child jumps up out of the ground and drops back
// when the player comes near; the jump holds while the race is paused.
public class PopUpProp : BaseBehaviour
{
    public const float StartDelay = 0.35f;
    public const float PhaseSeconds = 0.225f;
    const float RiseFrom = 2.0f;
    const float Peak = 11.0f;
    const float RestHeight = 0.9f;

    public GameObject movingChild;

    public IEnumerator PopUpAnimation()
    {
        float elapsed = 0f;
        yield return new WaitForSeconds(StartDelay);
        while (elapsed < PhaseSeconds)
        {
            if (RaceSession.isPausedGlobal)
            {
                yield return new WaitForEndOfFrame();
            }
            else if (movingChild != null)
            {
                elapsed += Time.deltaTime;
                float t = Mathf.Min(elapsed / PhaseSeconds, 1f);
                SetHeight(transform.position.y + Mathf.Lerp(RiseFrom, Peak, t));
                yield return new WaitForEndOfFrame();
            }
            else
            {
                // The child is gone: nothing is left to move.
                yield break;
            }
        }
        elapsed = 0f;
        while (elapsed < PhaseSeconds)
        {
            if (RaceSession.isPausedGlobal)
            {
                yield return new WaitForEndOfFrame();
            }
            else if (movingChild != null)
            {
                elapsed += Time.deltaTime;
                float t = Mathf.Min(elapsed / PhaseSeconds, 1f);
                SetHeight(Mathf.Lerp(Peak, RestHeight, t));
                yield return new WaitForEndOfFrame();
            }
            else
            {
                yield break;
            }
        }
    }

    void SetHeight(float y)
    {
        Transform child = movingChild.transform;
        Vector3 position = child.localPosition;
        position.y = y;
        child.localPosition = position;
    }
}

using System.Collections;
using OrvexEngine;

// A track prop whose moving child jumps up out of the ground and drops back
// once, when the player rides towards it from near enough; the jump holds
// while the race is paused.
public class PopUpProp : BaseBehaviour
{
    public const float StartDelay = 0.35f;
    public const float PhaseSeconds = 0.225f;
    const float RiseFrom = 2.0f;
    const float Peak = 11.0f;
    const float RestHeight = 0.9f;

    // The player this near ahead of the prop, and facing it this squarely,
    // starts the jump.
    public const float TriggerDistance = 75f;
    public const float TriggerFacing = 0.75f;
    public const string PopUpLog = "PopUpProp: ";

    public GameObject movingChild;
    // Cleared once the prop has jumped: it jumps once.
    public bool animates = true;

    public void Update()
    {
        if (!animates || movingChild == null || !PlayerAhead(RaceSession.PlayerObject))
            return;
        animates = false;
        Debug.Log(PopUpLog + name + " pops up frame " + Time.frameCount);
        StartCoroutine(PopUpAnimation());
    }

    bool PlayerAhead(GameObject player)
    {
        if (player == null)
            return false;
        Vector3 toProp = transform.position - player.transform.position;
        float distance = toProp.magnitude;
        if (distance > TriggerDistance)
            return false;
        return distance <= 0f || Vector3.Dot(player.transform.forward, toProp / distance) >= TriggerFacing;
    }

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

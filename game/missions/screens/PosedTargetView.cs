using System.Collections;
using OrvexEngine;

// Sets the pose parameter of a target's animator a frame after it is shown.
public class PosedTargetView : MonoBehaviour
{
    public const string PoseParameter = "posed";

    public Animator target;

    public Coroutine Show(Animator shown)
    {
        target = shown;
        return StartCoroutine(ActivatePose());
    }

    IEnumerator ActivatePose()
    {
        yield return new WaitForEndOfFrame();
        if (target != null)
        {
            target.SetBool(PoseParameter, true);
            Debug.Log("PosedTargetView: " + target.name + " posed");
        }
    }
}

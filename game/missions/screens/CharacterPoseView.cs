using System.Collections;
using OrvexEngine;

// Shows a character in a pose: the pose object comes up, and a frame later
// its animator gets the pose parameter and the mover its place.
public class CharacterPoseView : MonoBehaviour
{
    public GameObject poseObject;
    public Transform mover;

    public Coroutine StartPose(string parameter, Vector3 position)
    {
        return StartCoroutine(ShowPose(parameter, position));
    }

    IEnumerator ShowPose(string parameter, Vector3 position)
    {
        poseObject.SetActive(true);
        mover.gameObject.SetActive(true);
        Animator animator = poseObject.GetComponent<Animator>();
        if (animator != null)
            animator.gameObject.SetActive(true);
        // The animator takes parameters only once it has run a frame.
        yield return new WaitForEndOfFrame();
        if (animator != null)
            animator.SetBool(parameter, true);
        mover.localPosition = position;
        Debug.Log("CharacterPoseView: pose " + parameter + (animator != null ? " set" : " without an animator"));
    }
}

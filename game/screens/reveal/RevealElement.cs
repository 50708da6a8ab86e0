using System.Collections;
using OrvexEngine;

// One reward of a reveal panel: its intro and outro sequences and, for a
// reward with a 3D model, the model brought in with an animator flag per
// reward kind.
public class RevealElement : MonoBehaviour
{
    public const string IntroSequenceName = "intro";
    public const string OutroSequenceName = "outro";
    public const string RiderParameter = "reveal_rider";
    public const string ItemParameter = "reveal_item";

    public SequencePlayer player;
    public GameObject afterIntro;
    public GameObject model;
    public Component modelHolder;
    public Animator animator;
    public Vector3 restPosition;

    public void OnRiderModelLoaded(GameObject loaded)
    {
        model = loaded;
        StartCoroutine(ShowModel(RiderParameter));
    }

    public void OnItemModelLoaded(GameObject loaded)
    {
        model = loaded;
        StartCoroutine(ShowModel(ItemParameter));
    }

    public virtual IEnumerator PlayIntro()
    {
        transform.localPosition = restPosition;
        if (player != null)
            yield return player.PlayByName(IntroSequenceName, false);
        if (afterIntro != null)
            afterIntro.SetActive(true);
    }

    public IEnumerator PlayOutro()
    {
        if (player != null)
            yield return player.PlayByName(OutroSequenceName, false);
    }

    // The flag is set a frame after the model is switched on, so that its
    // animator has woken.
    public IEnumerator ShowModel(string parameter)
    {
        gameObject.SetActive(true);
        if (model != null)
            model.SetActive(true);
        if (modelHolder != null)
            modelHolder.gameObject.SetActive(true);
        animator = model != null ? model.GetComponent<Animator>() : null;
        if (animator != null)
            animator.gameObject.SetActive(true);
        yield return new WaitForEndOfFrame();
        if (animator != null)
            animator.SetBool(parameter, true);
    }
}

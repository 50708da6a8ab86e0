using System.Collections;
using OrvexEngine;

// The pointer of a hint: bobs toward its target until hidden.
public class HintPointer : BaseBehaviour
{
    public HintPointerRequest request;
    public float bobHeight = 0.2f;
    public float bobSpeed = 4f;

    public Coroutine Show(HintPointerRequest shown)
    {
        request = shown;
        gameObject.SetActive(true);
        Debug.Log("HintPointer: shown for " + (shown != null && shown.target != null ? shown.target.name : "no target"));
        return PersistentCoroutineHost.Get().StartCoroutine(Animate());
    }

    IEnumerator Animate()
    {
        float t = 0f;
        while (this != null && gameObject != null)
        {
            t += Time.deltaTime;
            if (request != null && request.target != null && request.mode != 0)
                transform.position = request.target.position + Vector3.up * (bobHeight * Mathf.Sin(t * bobSpeed));
            yield return null;
        }
    }

    public void Hide()
    {
        Debug.Log("HintPointer: hidden");
        DestroyImmediate(gameObject);
    }
}

using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The analytics service's scene component. While the service starts it
// keeps the children of a named sibling detached for a fixed number of
// frames, then gives them back (in their former order) if the sibling
// still exists.
public class AnalyticsComponent : BaseBehaviour
{
    public const string HeldSiblingName = "AnalyticsHeld";
    public const int HoldFrames = 660;

    public override void Start()
    {
        base.Start();
        StartCoroutine(HoldSiblingChildren());
    }

    public IEnumerator HoldSiblingChildren()
    {
        Transform parent = transform.parent;
        if (parent == null)
            yield break;
        Transform siblingTransform = parent.Find(HeldSiblingName);
        GameObject sibling = siblingTransform != null ? siblingTransform.gameObject : null;
        var held = new List<GameObject>();
        if (sibling != null)
        {
            while (sibling.transform.childCount > 0)
            {
                Transform child = sibling.transform.GetChild(0);
                held.Add(child.gameObject);
                child.parent = null;
            }
        }
        for (int frame = 0; frame < HoldFrames; ++frame)
            yield return new WaitForEndOfFrame();
        if (sibling == null)
            yield break;
        // The hand-back is the routine's normal end, not a failure.
        Debug.Log("AnalyticsComponent: " + held.Count + " children of " + HeldSiblingName + " handed back");
        foreach (GameObject child in held)
            if (child != null)
                child.transform.parent = sibling.transform;
    }
}

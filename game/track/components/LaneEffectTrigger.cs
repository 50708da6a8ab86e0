using System;
using OrvexEngine;

// Replays an effect, chosen by the lane it stands in, when a matching object
// passes through.
public class LaneEffectTrigger : MonoBehaviour
{
    public string nameFragment;
    public string containerName;
    public GameObject fixedEffect;
    public GameObject currentEffect;
    public string lastContainerName;
    public bool useLaneEffect;
    public int lane = LaneRule.Middle;

    public void Start()
    {
        Transform p = transform.parent;
        Transform great = p != null && p.parent != null ? p.parent.parent : null;
        if (great != null)
            lane = LaneRule.LaneOf(great.localPosition.x);
    }

    public void OnTriggerEnter(Collider other)
    {
        if (nameFragment == null || other.gameObject.name.IndexOf(nameFragment, StringComparison.Ordinal) < 0)
            return;
        if (useLaneEffect)
        {
            lastContainerName = containerName;
            GameObject container = GameObject.Find(containerName);
            currentEffect = container != null && lane - 1 < container.transform.childCount
                ? container.transform.GetChild(lane - 1).gameObject
                : null;
        }
        else
        {
            currentEffect = fixedEffect;
        }
        if (currentEffect == null)
            return;
        Debug.Log("LaneEffectTrigger: " + other.gameObject.name + " passed " + name + "; " + currentEffect.name + " plays again");
        currentEffect.SetActive(false);
        currentEffect.SetActive(true);
    }
}

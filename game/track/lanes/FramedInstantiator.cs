using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Instantiates a section's hierarchy a level per frame down to a depth
// limit, leaving out the variants that were not selected.
public class FramedInstantiator : ScriptableObject
{
    public const string SocketName = "Socket";
    public const string AnchorName = "Anchor";
    public static readonly List<string> SpecialNames;

    static FramedInstantiator()
    {
        SpecialNames = new List<string> { SectionDisposer.CombinedParentName, AnchorName, VariantSelector.ContainerName, SocketName };
    }

    public IEnumerator InstantiateRoutine(Transform source, int variant, Transform target, int depthLimit, int closingFrames, int depth)
    {
        if (source == null || target == null)
            yield break;
        if (VariantSelector.IsVariant(source) && source.name != VariantSelector.VariantName(variant))
            yield break;
        var children = new List<Transform>();
        if (depth < depthLimit)
        {
            children = SectionNames.DetachChildren(source);
            yield return new WaitForEndOfFrame();
        }
        if (source == null || target == null)
        {
            foreach (Transform child in children)
                if (child != null)
                    Destroy(child.gameObject);
            yield break;
        }
        var copy = (GameObject)Instantiate(source.gameObject);
        copy.transform.parent = target;
        copy.transform.localPosition = source.localPosition;
        copy.transform.localRotation = source.localRotation;
        copy.name = SectionNames.StripCopySuffix(copy.name);
        foreach (Transform child in children)
        {
            yield return RunNested(InstantiateRoutine(child, variant, copy.transform, depthLimit, closingFrames, depth + 1));
            if (child == null)
                continue;
            if (source != null)
                child.parent = source;
            else
                Destroy(child.gameObject);
        }
        for (int i = 0; i < closingFrames; ++i)
            yield return new WaitForEndOfFrame();
    }

    // On the coroutine host when there is one; otherwise nested in place.
    internal static object RunNested(IEnumerator routine)
    {
        if (CoroutineScheduler.Exists)
            return CoroutineScheduler.Instance.StartCoroutine(routine);
        return routine;
    }
}

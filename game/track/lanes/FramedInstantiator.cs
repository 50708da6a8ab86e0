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
            return Empty();
        return CopyRoutine(source, source.localPosition, source.localRotation, variant, target, depthLimit, closingFrames, depth);
    }

    static IEnumerator Empty()
    {
        yield break;
    }

    // A detached child keeps its place in the world, so its copy takes the
    // place it had under its parent, read before the detaching: otherwise
    // every level below the first would land its parent's offset further on.
    IEnumerator CopyRoutine(Transform source, Vector3 localPosition, Quaternion localRotation, int variant, Transform target,
                            int depthLimit, int closingFrames, int depth)
    {
        if (source == null || target == null)
            yield break;
        if (VariantSelector.IsVariant(source) && source.name != VariantSelector.VariantName(variant))
            yield break;
        var children = new List<Transform>();
        var positions = new List<Vector3>();
        var rotations = new List<Quaternion>();
        if (depth < depthLimit)
        {
            foreach (Transform child in source)
            {
                positions.Add(child.localPosition);
                rotations.Add(child.localRotation);
            }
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
        copy.transform.localPosition = localPosition;
        copy.transform.localRotation = localRotation;
        copy.name = SectionNames.StripCopySuffix(copy.name);
        for (int i = 0; i < children.Count; ++i)
        {
            Transform child = children[i];
            yield return RunNested(CopyRoutine(child, positions[i], rotations[i], variant, copy.transform, depthLimit, closingFrames, depth + 1));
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

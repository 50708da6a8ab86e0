using System.Collections.Generic;
using OrvexEngine;

// A section carries numbered variants of some of its objects (children
// named "Variant01", "Variant02", ...); one number is kept per placement.
public class VariantSelector : ScriptableObject
{
    public const string ContainerName = "Variants";

    public static bool IsVariant(Transform t)
    {
        return t.name.StartsWith(SectionNames.VariantPrefix, System.StringComparison.Ordinal);
    }

    public static string VariantName(int number)
    {
        return SectionNames.VariantPrefix + number.ToString(SectionNames.VariantFormat);
    }

    static List<Transform> ChildrenOf(Transform root)
    {
        var children = new List<Transform>();
        foreach (Transform child in root)
            children.Add(child);
        return children;
    }

    // Keeps the variant of that number at every level, destroys the others
    // and answers the last kept variant found.
    public static Transform SelectVariant(Transform root, int number)
    {
        if (root == null)
            return null;
        Transform result = null;
        string kept = VariantName(number);
        var doomed = new List<Transform>();
        foreach (Transform child in ChildrenOf(root))
        {
            if (IsVariant(child))
            {
                if (child.name == kept)
                    result = child;
                else
                    doomed.Add(child);
            }
            else
            {
                Transform found = SelectVariant(child, number);
                if (found != null)
                    result = found;
            }
        }
        foreach (Transform t in doomed)
            DestroyObject(t.gameObject);
        return result;
    }

    public static void NumberVariantComponents(Transform root)
    {
        foreach (Transform child in root)
        {
            if (!IsVariant(child))
                continue;
            int number;
            if (!int.TryParse(child.name.Substring(SectionNames.VariantPrefix.Length), out number))
                number = 0;
            foreach (SectionVariantMember member in child.GetComponentsInChildren<SectionVariantMember>(true))
                member.variant = number;
        }
    }

    // Takes the unselected variants out of the variants container so an
    // instantiation leaves them behind; ReattachVariants puts them back.
    public static List<Transform> DetachVariants(Transform root, int number)
    {
        var all = new List<Transform>();
        string kept = VariantName(number);
        foreach (Transform container in ChildrenOf(root))
        {
            if (container.name != ContainerName)
                continue;
            List<Transform> children = ChildrenOf(container);
            foreach (Transform child in children)
                child.parent = null;
            all.AddRange(children);
            foreach (Transform child in children)
                if (!IsVariant(child) || child.name == kept)
                    child.parent = container;
        }
        return all;
    }

    public static void ReattachVariants(Transform root, List<Transform> list)
    {
        Transform container = null;
        foreach (Transform child in root)
        {
            if (child.name == ContainerName)
            {
                container = child;
                break;
            }
        }
        if (container == null)
            return;
        foreach (Transform t in list)
            if (t != null)
                t.parent = container;
    }

    public static bool HasDescendantNamed(Transform t, string name)
    {
        foreach (Transform child in t)
            if (child.name == name || HasDescendantNamed(child, name))
                return true;
        return false;
    }

    public static new void DestroyObject(Object target)
    {
        Destroy(target);
    }
}

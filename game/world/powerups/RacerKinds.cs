using System.Collections.Generic;
using OrvexEngine;

// The seven racer kinds, in table order: one vocabulary for definitions,
// boxes, projectiles and launchers.
public static class RacerKinds
{
    public const string Kind1 = "RacerKind1";
    public const string Kind3 = "RacerKind3";
    public const string Kind6 = "RacerKind6";
    // The child that shows the seventh kind's model.
    public const string VisualSetNameKind7 = "Kind7Model";

    public static readonly string[] Names =
    {
        "RacerKind7", "RacerKind1", "RacerKind2", "RacerKind3", "RacerKind4", "RacerKind5", "RacerKind6",
    };

    public static int IndexOf(string name)
    {
        return System.Array.IndexOf(Names, name);
    }

    // Hides every direct child named by a kind; answers the number of kinds.
    public static int HideModels(GameObject holder)
    {
        foreach (string kindName in Names)
        {
            Transform child = holder.transform.Find(kindName);
            if (child != null)
                child.gameObject.SetActive(false);
        }
        return Names.Length;
    }

    public static void ShowModel(string kind, GameObject holder)
    {
        if (IndexOf(kind) < 0)
            return;
        Transform child = holder.transform.Find(kind == Names[0] ? VisualSetNameKind7 : kind);
        if (child != null)
            child.gameObject.SetActive(true);
    }
}

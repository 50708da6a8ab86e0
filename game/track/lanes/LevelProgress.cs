using System.Collections;
using OrvexEngine;

// The level progress: holds the section definition the runner is on and
// moves on to the next one each time the runner enters a new section,
// handing it to the world-section manager, which places that section's
// next piece. At the start it lays the chosen start section's first pieces.
public class LevelProgress : SingletonBehaviour<LevelProgress>
{
    // How many pieces are laid before the race starts.
    public int piecesAhead = 3;

    SectionDefinition current;
    int progress;

    public SectionDefinition Current
    {
        get { return current; }
    }

    // How many sections the runner has entered.
    public int Progress
    {
        get { return progress; }
    }

    public override void Start()
    {
        base.Start();
        LaneServices.SectionEntered = NotifySectionEntered;
        EnvironmentBuilder.PlacePiece = LayOut;
        StartCoroutine(LayStart());
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(Instance, this) && LaneServices.SectionEntered == (System.Action)NotifySectionEntered)
            LaneServices.SectionEntered = null;
        if (EnvironmentBuilder.PlacePiece == (System.Action<IEnvironmentPiece>)LayOut)
            EnvironmentBuilder.PlacePiece = piece => { };
        base.OnDestroy();
    }

    // The environment builder's step over the world's sections: a section
    // short of the pieces the race is laid with before its start has its
    // next piece laid; the pieces the start asked for count, so a road
    // already laid gets nothing more.
    void LayOut(IEnvironmentPiece piece)
    {
        var section = piece as SectionDefinition;
        if (section == null || !IndexedChoice.Exists)
            return;
        IndexedChoice choice = IndexedChoice.Instance;
        int asked = choice.NameCount(section.bundleName);
        if (asked >= piecesAhead)
        {
            Debug.Log("LevelProgress: the environment builder finds " + asked + " pieces of section " + section.name +
                      " asked for; none more to lay");
            return;
        }
        Debug.Log("LevelProgress: the environment builder lays the next piece of section " + section.name);
        choice.ApplyEnvironment(section);
    }

    // The manager selects its world as it starts; the start section follows.
    IEnumerator LayStart()
    {
        while (!IndexedChoice.Exists || IndexedChoice.Instance.WorldAsset == null)
            yield return null;
        IndexedChoice choice = IndexedChoice.Instance;
        if (choice.CurrentIndex < 0 || choice.CurrentIndex >= choice.Sections.Count)
        {
            Debug.LogError("LevelProgress: the world " + choice.WorldName + " has no start section; no road is laid");
            yield break;
        }
        current = choice.Sections[choice.CurrentIndex];
        Debug.Log("LevelProgress: starting on section " + current.name + " with " + piecesAhead + " pieces ahead");
        for (int i = 0; i < piecesAhead; ++i)
            choice.ApplyEnvironment(current);
    }

    public void NotifySectionEntered()
    {
        if (current == null || !IndexedChoice.Exists)
            return;
        ++progress;
        var sections = IndexedChoice.Instance.Sections;
        if (sections.Count > 0)
            current = sections[(current.index + 1) % sections.Count];
        IndexedChoice.Instance.ApplyEnvironment(current);
    }
}

using System.Collections.Generic;

// One section of a world definition; the environment builder lays it out
// as one of the chooser's track pieces.
public class SectionDefinition : IEnvironmentPiece
{
    public string name = string.Empty;
    public int index;
    public string bundleName = string.Empty;
    public List<string> pieces = new List<string>();
    public readonly Dictionary<int, bool> flags = new Dictionary<int, bool>();

    public IDictionary<int, bool> Flags
    {
        get { return flags; }
    }

    int nextPiece;

    public void Prepare()
    {
        if (pieces == null)
            pieces = new List<string>();
        nextPiece = 0;
    }

    // Moves on to the next piece and has its bundles loaded; the callback
    // places it once they are.
    public SectionNamePair RequestNextPiece(SectionPlacedCallback callback)
    {
        string piece = pieces.Count > 0 ? pieces[nextPiece % pieces.Count] : name;
        ++nextPiece;
        var names = new SectionNamePair(bundleName, piece);
        if (LaneServices.LoadBundles != null)
            LaneServices.LoadBundles(this, names, callback);
        return names;
    }
}

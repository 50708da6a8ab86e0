using System.Collections.Generic;
using OrvexEngine;

public delegate void SectionPlacedCallback(SectionRecord request, SectionNamePair names);

// Two names: the bundle counted for a placed piece and the name the placed
// section gets.
public struct SectionNamePair
{
    public string first;
    public string second;

    public SectionNamePair(string first, string second)
    {
        this.first = first;
        this.second = second;
    }
}

// As a section request: the art holder and the template of a loaded piece.
// As a removal record: the combined-mesh object and the placed section.
public class SectionRecord
{
    public GameObject firstObject;
    public GameObject secondObject;
    public int value;
    public object broadcastArgument;
    public int variant;
    public int groupValue;
}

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

// A node of a chain of placed-section records.
public class SectionNode
{
    public int value;
    public SectionNode next;
    public int number;
    public GameObject objectA;
    public GameObject objectB;
    public GameObject objectC;
    public int mark;

    public void Mark(int n)
    {
        mark = n + 1;
    }

    public SectionNode GetLast()
    {
        SectionNode node = this;
        while (node.next != null)
            node = node.next;
        return node;
    }

    public int GetLastValue()
    {
        return GetLast().value;
    }

    public void DestroyChain()
    {
        for (SectionNode node = this; node != null; node = node.next)
        {
            if (node.objectB != null)
                Object.Destroy(node.objectB);
            if (node.objectA != null)
                Object.Destroy(node.objectA);
        }
    }

    public static SectionNodeSummary Collect(SectionNode start)
    {
        var summary = new SectionNodeSummary
        {
            objects = new List<GameObject>(),
            numbers = new List<int>(),
            extras = new List<GameObject>()
        };
        for (SectionNode node = start; node != null; node = node.next)
        {
            if (node.mark != 0)
            {
                ++summary.count;
                summary.objects.Add(node.objectB);
                summary.numbers.Add(node.number);
                summary.extras.Add(node.objectC);
            }
            node.objectB = null;
            node.number = 0;
            summary.lastValue = node.value;
        }
        return summary;
    }
}

public struct SectionNodeSummary
{
    public int count;
    public List<GameObject> objects;
    public List<int> numbers;
    public List<GameObject> extras;
    public int lastValue;
}

// A world definition as read from its JSON text.
public class WorldDefinition
{
    public string name = string.Empty;
    public string label;
    public List<SectionDefinition> sections = new List<SectionDefinition>();
    public List<int> startIndices = new List<int>();
    public int value;
    public double fogRed = 162.0 / 255.0;
    public double fogGreen = 162.0 / 255.0;
    public double fogBlue = 252.0 / 255.0;
    public double fogDensity = 0.003;

    public void ApplyBundleName(string text)
    {
        string bundle = string.IsNullOrEmpty(text) ? name : text;
        foreach (SectionDefinition section in sections)
            section.bundleName = bundle;
    }
}

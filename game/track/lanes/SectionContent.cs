using System.Collections.Generic;
using OrvexEngine;

// What a section (or its art holder) lists of its objects: the mesh objects
// combined per group, three further object lists copied after them, and two
// values taken from the current section definition when it is placed.
public class SectionContent : MonoBehaviour
{
    public const int MeshGroupCount = 16;

    public List<GameObject>[] meshGroups = NewMeshGroups();
    public List<GameObject> propObjects = new List<GameObject>();
    public List<GameObject> effectObjects = new List<GameObject>();
    public List<GameObject> markerObjects = new List<GameObject>();
    public int definitionValueA;
    public int definitionValueB;

    static List<GameObject>[] NewMeshGroups()
    {
        var groups = new List<GameObject>[MeshGroupCount];
        for (int i = 0; i < groups.Length; ++i)
            groups[i] = new List<GameObject>();
        return groups;
    }
}

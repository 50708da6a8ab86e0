using System.Collections.Generic;
using OrvexEngine;

// The root of a world's scene on a globe face: the anchors its level markers
// stand at, one marker per level, and the world's environment preset.
public class GlobeFace : MonoBehaviour
{
    public List<GameObject> anchors = new List<GameObject>();
    public List<MonoBehaviour> markers = new List<MonoBehaviour>();
    public IGlobeWorld world;
    public EnvironmentPreset environment = new EnvironmentPreset();
    public Object markerSettingA;
    public Object markerSettingB;

    public void SetWorld(IGlobeWorld definition, GameObject markerPrefab)
    {
        world = definition;
        PlaceMarkers(markerPrefab);
    }

    public void PlaceMarkers(GameObject markerPrefab)
    {
        if (!HasLevels())
            return;
        foreach (IGlobeLevel level in world.Levels)
        {
            int a = level.AnchorIndex;
            if (a < 0 || a >= anchors.Count)
                continue;
            var instance = (GameObject)Instantiate(markerPrefab);
            ILevelMarker marker = FindMarker(instance);
            if (marker == null)
            {
                Destroy(instance);
                throw new System.InvalidOperationException("GlobeFace: the marker prefab " + markerPrefab.name + " has no level marker");
            }
            Transform t = instance.transform;
            t.parent = anchors[a].transform;
            t.localPosition = Vector3.zero;
            t.localEulerAngles = Vector3.zero;
            marker.SetUp(level, markerSettingA, markerSettingB);
            markers.Add((MonoBehaviour)marker);
        }
    }

    static ILevelMarker FindMarker(GameObject instance)
    {
        foreach (MonoBehaviour behaviour in instance.GetComponents<MonoBehaviour>())
            if (behaviour is ILevelMarker)
                return (ILevelMarker)behaviour;
        return null;
    }

    bool HasLevels()
    {
        if (world == null)
        {
            Debug.Log("GlobeFace: no world");
            return false;
        }
        if (world.Levels == null)
        {
            Debug.Log("GlobeFace: world " + world.Id + " has no level list");
            return false;
        }
        return true;
    }

    public Vector3 AnchorPosition(int index)
    {
        if (!HasLevels())
            return Vector3.zero;
        if (index < 0 || index >= anchors.Count)
        {
            Debug.LogError("GlobeFace: no such anchor");
            return Vector3.zero;
        }
        return anchors[index].transform.position;
    }

    public Transform AnchorTransform(int index)
    {
        if (!HasLevels())
            return null;
        if (index < 0 || index >= anchors.Count)
        {
            Debug.LogError(string.Format("GlobeFace: anchor {0} of {1}", index, anchors.Count));
            return null;
        }
        return anchors[index].transform;
    }

    public GameObject[] GetAnchors()
    {
        return anchors.ToArray();
    }
}

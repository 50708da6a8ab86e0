using System.Collections.Generic;
using OrvexEngine;

// Flat quads filling from the bottom up: vertices and UVs 0 and 1 are the
// bottom edge, 2 and 3 the top edge. Meshes without exactly four vertices
// are left as loaded.
public static class QuadFill
{
    public static void Capture(List<MeshFilter> meshes, List<Vector3[]> baseVertices, List<Vector2[]> baseUVs)
    {
        baseVertices.Clear();
        baseUVs.Clear();
        foreach (MeshFilter filter in meshes)
        {
            Mesh mesh = filter != null ? filter.mesh : null;
            baseVertices.Add(mesh != null ? mesh.vertices : null);
            baseUVs.Add(mesh != null ? mesh.uv : null);
        }
    }

    // The mesh copies what it is given, so one quad's worth serves every
    // gauge's every frame (made on first use: the class keeps no static
    // constructor).
    static Vector3[] scratchVertices;
    static Vector2[] scratchUVs;

    // Not clamped: a level above 1 stretches the quads past their top edge.
    public static void Apply(List<MeshFilter> meshes, List<Vector3[]> baseVertices, List<Vector2[]> baseUVs, float level)
    {
        for (int i = 0; i < meshes.Count && i < baseVertices.Count; ++i)
        {
            Vector3[] loaded = baseVertices[i];
            Vector2[] loadedUVs = i < baseUVs.Count ? baseUVs[i] : null;
            if (meshes[i] == null || loaded == null || loaded.Length != 4 || loadedUVs == null || loadedUVs.Length != 4)
                continue;
            Vector3[] vertices = scratchVertices ?? (scratchVertices = new Vector3[4]);
            System.Array.Copy(loaded, vertices, 4);
            vertices[2].y = (loaded[2].y - loaded[0].y) * level + loaded[0].y;
            vertices[3].y = (loaded[3].y - loaded[1].y) * level + loaded[1].y;
            Vector2[] uvs = scratchUVs ?? (scratchUVs = new Vector2[4]);
            System.Array.Copy(loadedUVs, uvs, 4);
            uvs[2].y = (loadedUVs[2].y - loadedUVs[0].y) * level + loadedUVs[0].y;
            uvs[3].y = (loadedUVs[3].y - loadedUVs[1].y) * level + loadedUVs[1].y;
            Mesh mesh = meshes[i].mesh;
            mesh.vertices = vertices;
            mesh.uv = uvs;
        }
    }

    // Shows the full marker from the level; true the first time the gauge is
    // full since the last use (fullAnnounced is then set).
    public static bool MarkFull(GameObject marker, float level, ref bool fullAnnounced)
    {
        bool full = level >= 1f;
        if (marker != null)
            marker.SetActive(full);
        if (!full || fullAnnounced)
            return false;
        fullAnnounced = true;
        return true;
    }
}

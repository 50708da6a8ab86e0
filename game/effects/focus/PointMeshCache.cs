using OrvexEngine;

// Meshes whose elements (quads of four vertices or triangles of three) all
// sit collapsed on one point of a width x height grid; a vertex program opens
// each into a sprite from its corner code (first texture coordinates) and
// grid position (second). Built once per element count and kept, each mesh
// small enough for 16-bit indices.
public sealed class PointMeshCache
{
    static readonly Vector2[] s_QuadCorners = { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
    static readonly int[] s_QuadIndices = { 0, 1, 2, 1, 2, 3 };
    static readonly int[] s_TriangleIndices = { 0, 1, 2 };

    public static readonly PointMeshCache Quads = new PointMeshCache(s_QuadCorners, s_QuadIndices, 10833);
    public static readonly PointMeshCache Triangles =
        new PointMeshCache(new[] { s_QuadCorners[0], s_QuadCorners[1], s_QuadCorners[2] }, s_TriangleIndices, 21666);

    readonly Vector2[] m_Corners;
    readonly int[] m_Indices;
    public readonly int elementsPerMesh;
    public Mesh[] cachedMeshes;
    public int cachedElementCount;

    PointMeshCache(Vector2[] corners, int[] indices, int perMesh)
    {
        m_Corners = corners;
        m_Indices = indices;
        elementsPerMesh = perMesh;
    }

    public Mesh[] MeshesFor(int width, int height)
    {
        int count = width * height;
        if (MeshesReady() && cachedElementCount == count)
            return cachedMeshes;
        cachedElementCount = count;
        int meshCount = Mathf.CeilToInt(1.0f * count / elementsPerMesh);
        cachedMeshes = new Mesh[meshCount];
        int k = 0;
        for (int first = 0; first < count; first += elementsPerMesh)
        {
            int n = Mathf.Clamp(count - first, 0, elementsPerMesh);
            cachedMeshes[k++] = BuildPointMesh(n, first, width, height);
        }
        return cachedMeshes;
    }

    public bool MeshesReady()
    {
        if (cachedMeshes == null)
            return false;
        foreach (Mesh mesh in cachedMeshes)
            if (!mesh)
                return false;
        return true;
    }

    public void ReleaseMeshes()
    {
        if (cachedMeshes == null)
            return;
        for (int i = 0; i < cachedMeshes.Length; ++i)
        {
            FilterObjects.Destroy(cachedMeshes[i]);
            cachedMeshes[i] = null;
        }
        cachedMeshes = null;
    }

    public Mesh BuildPointMesh(int count, int firstElement, int width, int height)
    {
        var mesh = new Mesh();
        FilterDevice.Current.SetHideFlags(mesh, HideFlags.DontSave);
        int corners = m_Corners.Length;
        var vertices = new Vector3[count * corners];
        var codes = new Vector2[count * corners];
        var places = new Vector2[count * corners];
        var indices = new int[count * m_Indices.Length];
        for (int i = 0; i < count; ++i)
        {
            int e = firstElement + i;
            float x = (float)(e % width) / width;
            float y = (float)(e / width) / height;
            var point = new Vector3(2f * x - 1f, 2f * y - 1f, 1f);
            for (int c = 0; c < corners; ++c)
            {
                vertices[i * corners + c] = point;
                codes[i * corners + c] = m_Corners[c];
                places[i * corners + c] = new Vector2(x, y);
            }
            for (int j = 0; j < m_Indices.Length; ++j)
                indices[i * m_Indices.Length + j] = i * corners + m_Indices[j];
        }
        mesh.vertices = vertices;
        mesh.triangles = indices;
        mesh.uv = codes;
        mesh.uv2 = places;
        return mesh;
    }
}

using OrvexEngine;

// One triangle per grid point, 21666 to a mesh.
public class PointTriangleMeshes : MonoBehaviour
{
    public static Mesh[] MeshesFor(int width, int height) { return PointMeshCache.Triangles.MeshesFor(width, height); }
    public static bool MeshesReady() { return PointMeshCache.Triangles.MeshesReady(); }
    public static void ReleaseMeshes() { PointMeshCache.Triangles.ReleaseMeshes(); }

    public static Mesh BuildPointMesh(int count, int firstElement, int width, int height)
    {
        return PointMeshCache.Triangles.BuildPointMesh(count, firstElement, width, height);
    }
}

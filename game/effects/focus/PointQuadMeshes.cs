using OrvexEngine;

// One quad per grid point, 10833 to a mesh.
public class PointQuadMeshes : MonoBehaviour
{
    public static Mesh[] MeshesFor(int width, int height) { return PointMeshCache.Quads.MeshesFor(width, height); }
    public static bool MeshesReady() { return PointMeshCache.Quads.MeshesReady(); }
    public static void ReleaseMeshes() { PointMeshCache.Quads.ReleaseMeshes(); }

    public static Mesh BuildPointMesh(int count, int firstElement, int width, int height)
    {
        return PointMeshCache.Quads.BuildPointMesh(count, firstElement, width, height);
    }
}

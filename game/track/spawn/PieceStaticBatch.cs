using System.Collections.Generic;
using OrvexEngine;

// The unmoving parts of a laid piece combined into meshes under the piece,
// so the piece draws a few batches instead of a draw per part. The batch is
// held in the piece's space: a pooled piece laid again carries it along.
// A part moves when it, or an object between it and the piece, carries a
// behaviour (a script, an animation, an animator) or a rigidbody; such parts
// keep their own meshes.
public static class PieceStaticBatch
{
    // The parts combined (none when fewer than two qualify).
    public static int Combine(GameObject piece)
    {
        if (piece == null)
            return 0;
        Transform root = piece.transform;
        var parts = new List<GameObject>();
        foreach (MeshFilter filter in piece.GetComponentsInChildren<MeshFilter>(true))
        {
            Renderer shown = filter.renderer;
            if (filter.transform == root || shown == null || shown.staticBatchIndex != 0)
                continue;
            if (IsUnmoving(filter.transform, root))
                parts.Add(filter.gameObject);
        }
        parts = SharingAMaterial(parts);
        if (parts.Count < 2)
            return 0;
        StaticBatchingUtility.Combine(parts.ToArray(), piece);
        return parts.Count;
    }

    // A part alone with its material draws once either way: it keeps its own
    // mesh, and the vertices it is drawn from stay exactly its own.
    static List<GameObject> SharingAMaterial(List<GameObject> parts)
    {
        var uses = new Dictionary<int, int>();
        foreach (GameObject part in parts)
        {
            int key = MaterialKey(part);
            int count;
            uses.TryGetValue(key, out count);
            uses[key] = count + 1;
        }
        var shared = new List<GameObject>();
        foreach (GameObject part in parts)
            if (uses[MaterialKey(part)] > 1)
                shared.Add(part);
        return shared;
    }

    // The materials a part draws with, as one key; 0 for none.
    static int MaterialKey(GameObject part)
    {
        int key = 17;
        foreach (Material material in part.renderer.sharedMaterials)
            key = key * 31 + (material != null ? material.GetInstanceID() : 0);
        return key;
    }

    static bool IsUnmoving(Transform part, Transform root)
    {
        for (Transform t = part; t != null && t != root; t = t.parent)
        {
            if (t.GetComponent(typeof(Behaviour)) != null || t.GetComponent(typeof(Rigidbody)) != null)
                return false;
        }
        return true;
    }
}

using OrvexEngine;

// An object whose parts move only with it (a cart and its wheels, a stack of
// crates): once it starts, the parts that share a material are combined into
// meshes held in its space, so wherever it is moved they draw as one batch.
// A part carrying a behaviour or a rigidbody of its own keeps its mesh.
public sealed class RigidMeshGroup : MonoBehaviour
{
    public void Start()
    {
        PieceStaticBatch.Combine(gameObject);
    }
}

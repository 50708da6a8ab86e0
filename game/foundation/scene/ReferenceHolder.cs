using OrvexEngine;

// Keeps one object referenced from the scene, so it is loaded and kept with it.
public sealed class ReferenceHolder : MonoBehaviour
{
    public Object reference;
}

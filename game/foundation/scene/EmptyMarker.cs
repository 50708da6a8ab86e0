using OrvexEngine;

// Marks an object for the scene; it does nothing.
public class EmptyMarker : MonoBehaviour
{
}

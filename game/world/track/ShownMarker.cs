using System.Collections;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Marks an object whose triggered animation has shown its object.
public sealed class ShownMarker : MonoBehaviour
{
}

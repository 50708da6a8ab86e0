using OrvexEngine;

// Marks objects in the scene data; does nothing.
public class InertComponent : MonoBehaviour
{
    public void Start()
    {
    }
}

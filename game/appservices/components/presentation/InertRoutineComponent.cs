using System.Collections;
using OrvexEngine;

// Marks objects in the scene data; its routine ends at once.
public class InertRoutineComponent : MonoBehaviour
{
    public void Start()
    {
    }

    public void Update()
    {
    }

    public IEnumerator Run()
    {
        yield break;
    }
}

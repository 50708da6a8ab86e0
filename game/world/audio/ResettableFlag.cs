using OrvexEngine;

// A flag that starts cleared in every scene.
public class ResettableFlag : MonoBehaviour
{
    public Object referenceA;
    public Object referenceB;
    public bool flag;

    public void Start()
    {
        flag = false;
    }
}

using OrvexEngine;

// The colour a tint zone takes from the object that enters it.
public class TintSource : MonoBehaviour
{
    public Color color = Color.white;
}

using OrvexEngine;

// Flags a scene object that should not be there: once started it logs an
// error naming its object. Kept in every build, since a marker left in a
// shipped scene is exactly what it exists to report.
public class ErrorMarker : MonoBehaviour
{
    public const string Text = " carries an error marker";

    public void Start()
    {
        Debug.LogError(gameObject.name + Text);
    }
}

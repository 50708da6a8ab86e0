using OrvexEngine;

// A pick-up that counts once on the track-world controller it is aimed at,
// unless its flag is set; counting destroys its game object.
public class CountedPickup : MonoBehaviour
{
    public bool ignored;
}

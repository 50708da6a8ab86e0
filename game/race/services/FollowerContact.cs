using OrvexEngine;

// What a lane follower touched, broadcast with FollowerContact; a listener
// that handles the contact clears the end flag.
public sealed class FollowerContact
{
    public GameObject touched;
    public Vector3 point;
    public bool end = true;
}

using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A part of a breakable obstacle: registers with the obstacle of its group
// and breaks, hides or flies away when the obstacle is smashed.
public sealed class BreakablePiece : MonoBehaviour
{
    // The ancestor that groups an obstacle with its pieces.
    public const string PieceGroupName = "PieceGroup";

    public List<Collider> colliders = new List<Collider>();
    public List<Behaviour> behaviours = new List<Behaviour>();
    public List<Object> destroyOnBreak = new List<Object>();
    public float flightDuration = 2.0f;
    public float launchHeight = 100.0f;
    public float launchSpreadLeft = 50.0f;
    public float launchSpreadRight = 50.0f;
    public float spinMaxX = 5.0f;
    public float spinMaxZ = 5.0f;
    public float spinMaxY = 2.0f;
    public bool modeSpecific;
    public int launchMode;

    public void Start()
    {
        for (Transform t = transform.parent; t != null; t = t.parent)
        {
            if (t.name == PieceGroupName)
            {
                EventBus.Broadcast(BreakableObstacle.PieceRegistered, t.gameObject, this);
                return;
            }
        }
    }

    public void Break()
    {
        foreach (Collider c in colliders)
            if (c != null)
                c.enabled = false;
        foreach (Behaviour b in behaviours)
            if (b != null)
                b.enabled = false;
        foreach (Object o in destroyOnBreak)
            if (o != null)
                Destroy(o);
    }

    public void Hide()
    {
        Break();
        gameObject.SetActive(false);
    }

    public void Fly(Vector3 direction)
    {
        Break();
        if (gameObject.activeInHierarchy)
            StartCoroutine(FlightRoutine(direction));
    }

    IEnumerator FlightRoutine(Vector3 direction)
    {
        var flight = new LaunchFlight(transform, transform.rotation.eulerAngles, direction, flightDuration,
                                      launchHeight, launchSpreadLeft, launchSpreadRight,
                                      spinMaxX, spinMaxY, spinMaxZ);
        return flight.RunThenHide();
    }

    public void Reset()
    {
        flightDuration = 2.0f;
        launchHeight = 100.0f;
        launchSpreadLeft = 50.0f;
        launchSpreadRight = 50.0f;
        spinMaxX = 5.0f;
        spinMaxZ = 5.0f;
        spinMaxY = 2.0f;
        colliders.Clear();
        behaviours.Clear();
        destroyOnBreak.Clear();
    }
}

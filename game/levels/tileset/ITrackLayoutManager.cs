using System.Collections;
using OrvexEngine;

// The track layout manager: takes the layout text, drops the track pieces,
// selects a layout by name and rebuilds the track.
public interface ITrackLayoutManager
{
    void OnLayoutLoaded(TextAsset layout);
    void ClearPieces(bool release);
    void SelectByName(string name);
    IEnumerator RebuildRoutine();
    // Forgets the shared spline groups of the old track.
    void ClearSplineCache();
    // The track piece of that number, or null.
    GameObject GetPiece(int number);
    // The piece's start marker, found by the layout's component lookup.
    Transform FindStartMarker(GameObject piece);
}

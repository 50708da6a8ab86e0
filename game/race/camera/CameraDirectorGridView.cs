using OrvexEngine;

// The director's view of the grid: from the race's staging until its own
// camera is back on, a camera of its own (not below the main camera's
// object, which the start gate switches off) stands where its camera stood
// and draws what it drew, so no frame of the start is without a 3D view;
// it rides behind the player as the director would, so the racers the gate
// lines up stand in it.
public sealed partial class CameraDirector
{
    public const string GridViewName = "GridView";

    GameObject gridView;

    // The grid view's camera while it shows, else null.
    public Camera GridView
    {
        get { return gridView != null && gridView.activeSelf ? gridView.GetComponent<Camera>() : null; }
    }

    void ShowGrid()
    {
        Camera own = GetComponent<Camera>();
        if (own == null)
            return;
        if (gridView == null)
        {
            gridView = new GameObject(GridViewName);
            gridView.AddComponent<Camera>();
            gridView.AddComponent<GridViewFollower>();
        }
        gridView.GetComponent<Camera>().CopyFrom(own);
        gridView.GetComponent<GridViewFollower>().offset = followOffset;
        gridView.SetActive(true);
        Debug.Log("CameraDirector: the grid shows through " + GridViewName + " frame " + Time.frameCount);
    }

    void HideGrid()
    {
        if (gridView == null || !gridView.activeSelf)
            return;
        gridView.SetActive(false);
        Debug.Log("CameraDirector: the race camera takes the picture back frame " + Time.frameCount);
    }

    // The start gate switches the director's object back on with the main camera.
    public void OnEnable()
    {
        HideGrid();
    }

    void DropGridView()
    {
        if (gridView != null)
            Destroy(gridView);
        gridView = null;
    }
}

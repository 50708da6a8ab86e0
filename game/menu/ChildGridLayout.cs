using System.Collections.Generic;
using OrvexEngine;

// Places the direct children on a grid in the order of their names, once
// on request or every frame.
public class ChildGridLayout : MonoBehaviour
{
    public bool columnsFirst;
    public float spacingX = 100f;
    public float spacingY = 100f;
    public int lineLength;
    public bool continuous;
    public bool layoutRequested;
    public bool descending;
    public bool keepZ;

    void Update()
    {
        if (!continuous && !layoutRequested)
            return;
        layoutRequested = false;
        Layout();
    }

    public void Layout()
    {
        Transform[] children = TransformNameOrder.SortedChildren(transform, descending);
        int i = 0;
        int j = 0;
        foreach (Transform child in children)
        {
            float z = keepZ ? child.localPosition.z : 0f;
            child.localPosition = new Vector3(i * spacingX, j * spacingY, z);
            if (columnsFirst)
            {
                if (++j == lineLength && lineLength != 0)
                {
                    j = 0;
                    ++i;
                }
            }
            else if (++i == lineLength && lineLength != 0)
            {
                i = 0;
                ++j;
            }
        }
    }
}

using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A place on an obstacle whose content object can be swapped.
public sealed class ContentSlot : MonoBehaviour
{
    public GameObject content;

    public void Replace(GameObject newObject)
    {
        if (content != null)
        {
            newObject.transform.parent = content.transform.parent;
            newObject.transform.localPosition = content.transform.localPosition;
            newObject.transform.localRotation = content.transform.localRotation;
            DestroyImmediate(content, true);
        }
        else
        {
            newObject.transform.parent = transform;
            newObject.transform.localPosition = Vector3.zero;
            newObject.transform.localRotation = Quaternion.identity;
        }
        content = newObject;
    }
}

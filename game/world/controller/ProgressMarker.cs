using System;
using OrvexEngine;
using Object = OrvexEngine.Object;

// One marker of a progress row: what lights up when its turn comes.
[Serializable]
public class ProgressMarker
{
    public GameObject animatedObject;
    public Object reserved;
    public string animationName;
    public GameObject effectObject;
    public GameObject hiddenObject;
}

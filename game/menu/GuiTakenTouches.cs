using System;
using System.Collections.Generic;
using OrvexEngine;

// The touches the engine's immediate-mode GUI took (a development build's
// panels draw with it over the menus). The GUI sees the first finger as the
// mouse before the scripts update; a finger that comes down on a frame whose
// press the GUI used belongs to the GUI until it lifts, so the menus beneath
// it never see it: neither its press nor the release that would click.
public sealed class GuiTakenTouches
{
    public static readonly GuiTakenTouches Engine = new GuiTakenTouches();

    readonly HashSet<int> taken = new HashSet<int>();
    readonly List<Vector2> left = new List<Vector2>();
    bool mouseTaken;
    int frame = -1;
    // Most menu frames have no touch: they share these instead of new ones.
    static readonly Touch[] NoTouches = new Touch[0];
    static readonly Vector2[] NoPositions = new Vector2[0];
    Vector2[] leftThisFrame = NoPositions;

    // Whether the GUI holds the pointer: the mouse stands for the taken finger.
    public bool PointerTaken
    {
        get { return mouseTaken; }
    }

    // The touches left to the game this frame; the engine's are read once
    // per frame, however often the menus ask.
    public Vector2[] EngineTouches()
    {
        if (Time.frameCount != frame)
        {
            frame = Time.frameCount;
            int count = Input.touchCount;
            var touches = count > 0 ? new Touch[count] : NoTouches;
            for (int i = 0; i < count; ++i)
                touches[i] = Input.GetTouch(i);
            leftThisFrame = Step(touches, GUIUtility.mouseUsed, Input.GetMouseButton(0));
        }
        return leftThisFrame;
    }

    // One frame: its touches, whether the GUI used this frame's press or
    // release, whether the mouse button is held. The positions of the
    // touches the game may see, in order.
    public Vector2[] Step(Touch[] touches, bool guiUsedPointer, bool mouseHeld)
    {
        left.Clear();
        foreach (Touch touch in touches)
        {
            if (touch.phase == TouchPhase.Began && guiUsedPointer)
                taken.Add(touch.fingerId);
            if (!taken.Contains(touch.fingerId))
                left.Add(touch.position);
            if (touch.phase == TouchPhase.Ended || touch.phase == TouchPhase.Canceled)
                taken.Remove(touch.fingerId);
        }
        // A finger that is gone without its end being seen is forgotten.
        if (taken.Count > 0)
            taken.RemoveWhere(id => Array.FindIndex(touches, t => t.fingerId == id) < 0);
        if (guiUsedPointer && mouseHeld)
            mouseTaken = true;
        else if (!mouseHeld)
            mouseTaken = false;
        return left.Count > 0 ? left.ToArray() : NoPositions;
    }
}

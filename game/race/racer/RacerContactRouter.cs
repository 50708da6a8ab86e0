using System;
using OrvexEngine;

// The racer's tag-keyed contacts through the scene's tag trigger router:
// the racer registers with its own phase bits (enter 1, exit 2, stay 4),
// which differ from the router's (enter 1, stay 2, exit 4).
public sealed class RacerContactRouter : TagTriggerRouter, ITagContactRouter
{
    public void Register(string tag, Action<Collider> callback, int phases)
    {
        if (callback != null)
            AddColliderHandler(tag, collider => callback(collider), RouterKinds(phases));
    }

    public void Register(string tag, Action callback, int phases)
    {
        if (callback != null)
            AddHandler(tag, callback, RouterKinds(phases));
    }

    public static int RouterKinds(int phases)
    {
        int kinds = 0;
        if ((phases & RacerController.ContactEnter) != 0)
            kinds |= Enter;
        if ((phases & RacerController.ContactStay) != 0)
            kinds |= Stay;
        if ((phases & RacerController.ContactExit) != 0)
            kinds |= Exit;
        return kinds;
    }
}

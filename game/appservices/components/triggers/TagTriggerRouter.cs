using System;
using System.Collections.Generic;
using OrvexEngine;

// Dispatches the trigger contacts of tagged colliders to handlers that
// gameplay code registers per tag and contact kind (1 enter, 2 stay, 4 exit).
// An entry of a collider that has not moved since its last entry is ignored.
public class TagTriggerRouter : MonoBehaviour
{
    public const int Enter = 1;
    public const int Stay = 2;
    public const int Exit = 4;

    readonly Dictionary<Collider, Vector3> lastEnterPositions = new Dictionary<Collider, Vector3>();
    readonly Dictionary<string, ColliderHandler>[] colliderHandlers = NewTables<ColliderHandler>();
    readonly Dictionary<string, Action>[] handlers = NewTables<Action>();

    static Dictionary<string, T>[] NewTables<T>()
    {
        return new[] { new Dictionary<string, T>(), new Dictionary<string, T>(), new Dictionary<string, T>() };
    }

    static readonly int[] KindBits = { Enter, Stay, Exit };

    public void AddColliderHandler(string tag, ColliderHandler handler, int kinds)
    {
        Store(colliderHandlers, tag, handler, kinds);
    }

    public void AddHandler(string tag, Action handler, int kinds)
    {
        Store(handlers, tag, handler, kinds);
    }

    static void Store<T>(Dictionary<string, T>[] tables, string tag, T handler, int kinds)
    {
        for (int i = 0; i < KindBits.Length; ++i)
            if ((kinds & KindBits[i]) != 0)
                tables[i][tag] = handler;
    }

    public void OnTriggerEnter(Collider other)
    {
        Vector3 position = other.transform.position;
        Vector3 last;
        if (lastEnterPositions.TryGetValue(other, out last) && last == position)
            return;
        lastEnterPositions[other] = position;
        Dispatch(0, other);
    }

    public void OnTriggerStay(Collider other)
    {
        OnSecondContact(other);
    }

    public void OnTriggerExit(Collider other)
    {
        OnThirdContact(other);
    }

    public void OnSecondContact(Collider other)
    {
        Dispatch(1, other);
    }

    public void OnThirdContact(Collider other)
    {
        Dispatch(2, other);
    }

    void Dispatch(int kind, Collider other)
    {
        // Reading the tag makes a new text: a contact kind nobody handles
        // (most stays, every physics step) does not read it.
        if (colliderHandlers[kind].Count == 0 && handlers[kind].Count == 0)
            return;
        string tag = other.tag;
        if (tag == null)
            return;
        ColliderHandler withCollider;
        if (colliderHandlers[kind].TryGetValue(tag, out withCollider) && withCollider != null)
            withCollider(other);
        Action plain;
        if (handlers[kind].TryGetValue(tag, out plain) && plain != null)
            plain();
    }
}

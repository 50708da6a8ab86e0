using System;
using System.Collections.Generic;
using OrvexEngine;

// A kinematic capsule reaching ahead of its parent that reports what it
// touches to its handlers; computer racers dodge by it.
public sealed class ForwardTriggerSensor : BaseBehaviour
{
    public const float Height = 20.0f;
    public const float CentreAhead = 7.0f;

    public Action<Collider> contactHandlers;
    public CapsuleCollider capsule;

    public override void Start()
    {
        Rigidbody body = CachedRigidbody;
        if (body != null)
        {
            body.useGravity = false;
            body.isKinematic = true;
        }
        capsule = CachedCollider as CapsuleCollider;
        if (capsule != null)
        {
            capsule.direction = 2;
            capsule.height = Height;
            capsule.center = Vector3.forward * CentreAhead;
        }
        Transform own = CachedTransform;
        own.localPosition = Vector3.zero;
        own.localRotation = Quaternion.identity;
        if (own.parent != null)
            CachedGameObject.tag = own.parent.tag;
        TrackLayers.Assign(CachedGameObject, TrackLayers.ProjectileImmune);
    }

    public void AddContactHandler(Action<Collider> handler)
    {
        contactHandlers += handler;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (contactHandlers != null)
            contactHandlers(other);
    }
}

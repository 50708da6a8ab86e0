using System.Collections.Generic;
using OrvexEngine;

// Sits on a racer beside its controller: keeps the surface zones whose
// triggers the racer overlaps and computes, once per fixed step, the height
// the racer rides at above its lane: the surface's height, a short ride-up
// after leaving a ramp, and a fall back to the ground.
public sealed class SurfaceZoneTracker : BaseBehaviour
{
    // Lower-case texts in a trigger's object name that select its zone kind.
    public const string RampName = "ramp";
    public const string CollapseName = "collapse";
    public const string PlatformName = "platform";
    // An airborne racer entering a zone this far from its take-off height
    // waits for the zone to rise to it.
    public const float ContactGap = 0.5f;

    public readonly List<SurfaceZone> surfaces = new List<SurfaceZone>();
    public SurfaceZone currentSurface;
    public RacerController racer;
    public bool contact;
    public float contactHeight;
    public float height;
    public float lastHeight;
    public float fallSpeed;
    public Vector3 push;
    public bool riding;
    public bool descending;
    public float rideDuration = 0.5f;
    public float rideTimer;
    public float referenceHeight;
    public float groundHeight;
    public float baseHeight;
    public bool gravityOn;
    public float rideRise = 0.5f;
    public float offsetOnTriggerSurface;
    public float offsetOnOtherSurface;
    readonly Dictionary<SurfaceZone, Collider> zoneColliders = new Dictionary<SurfaceZone, Collider>();

    public void SetOffsetOnTriggerSurface(float value) { offsetOnTriggerSurface = value; }
    public void SetOffsetOnOtherSurface(float value) { offsetOnOtherSurface = value; }
    public void SetReferenceHeight(float value) { referenceHeight = value; }
    public void SetGroundHeight(float value) { groundHeight = value; }
    public void SetGravityOn(bool value) { gravityOn = value; }
    public void SetBaseHeight(float value) { baseHeight = value; }
    public void SetRacer(RacerController value) { racer = value; }
    public void SetHeight(float value) { height = value; }

    // A zone whose piece went from under the racer (the road laid anew)
    // sends no exit: the racer is off it all the same.
    void DropGoneSurfaces()
    {
        for (int i = surfaces.Count - 1; i >= 0; --i)
        {
            SurfaceZone zone = surfaces[i];
            if (zone == null || zone.IsDestroyed)
            {
                surfaces.RemoveAt(i);
                if ((object)zone != null)
                    zoneColliders.Remove(zone);
            }
        }
    }

    public bool HasSurfaces()
    {
        DropGoneSurfaces();
        return surfaces.Count > 0;
    }

    public SurfaceZone GetCurrentSurface()
    {
        DropGoneSurfaces();
        return surfaces.Count > 0 ? surfaces[surfaces.Count - 1] : null;
    }

    public bool IsOnTriggeredSurface()
    {
        DropGoneSurfaces();
        foreach (SurfaceZone surface in surfaces)
            if (surface is RampSurfaceZone)
                return true;
        return false;
    }

    // The segment object (the parent) of the last ramp; none without a ramp.
    public object GetTriggeredSurfaceValue()
    {
        DropGoneSurfaces();
        for (int i = surfaces.Count - 1; i >= 0; --i)
            if (surfaces[i] is RampSurfaceZone)
            {
                Transform parent = surfaces[i].transform.parent;
                return parent != null ? parent.gameObject : null;
            }
        return null;
    }

    public bool IsAirborneWithoutSurface()
    {
        return surfaces.Count == 0 && height > 0f && groundHeight == 0f;
    }

    public bool HasFallSpeed()
    {
        return fallSpeed > 0f;
    }

    public bool IsAboveLast()
    {
        return lastHeight < height;
    }

    public Vector3 GetPushVector()
    {
        var ramp = GetCurrentSurface() as RampSurfaceZone;
        return ramp != null ? (ramp.worldB - ramp.worldA) * 10f : Vector3.zero;
    }

    public void ResetRide()
    {
        surfaces.Clear();
        height = 0f;
    }

    public void ClearSurfaces()
    {
        surfaces.Clear();
    }

    float HeightAt(SurfaceZone surface)
    {
        return surface.GetSurfaceHeight(this, IsOnTriggeredSurface() ? offsetOnTriggerSurface : offsetOnOtherSurface);
    }

    public float FixedStep(out bool landed, out float surfaceHeight)
    {
        surfaceHeight = 0f;
        landed = false;
        SurfaceZone current = GetCurrentSurface();
        if (current != null)
        {
            if (contact && baseHeight + HeightAt(current) >= baseHeight + groundHeight)
            {
                contact = false;
                contactHeight = 0f;
                landed = true;
            }
            if (!contact)
            {
                lastHeight = height;
                height = HeightAt(current);
                surfaceHeight = height;
                if (height >= lastHeight)
                {
                    fallSpeed = 0f;
                }
                else
                {
                    if (gravityOn)
                        fallSpeed += 1.0f * Time.deltaTime;
                    height = lastHeight - fallSpeed;
                }
            }
        }
        else
        {
            StepWithoutSurface();
            landed = false;
            contact = false;
        }
        currentSurface = GetCurrentSurface();
        return height + Mathf.Max(0f, groundHeight - height);
    }

    void StepWithoutSurface()
    {
        float step = Time.fixedDeltaTime;
        if (groundHeight > 0f)
        {
            if (gravityOn)
                fallSpeed += 1.0f * step;
            return;
        }
        if (riding)
        {
            if (!descending)
            {
                rideTimer += step;
                height += (push * (1f - rideTimer / rideDuration)).y * step;
                if (rideTimer > rideDuration)
                {
                    descending = true;
                    rideTimer = 0f;
                }
            }
            else
            {
                rideTimer += 2f * Time.deltaTime;
                height -= height * (rideTimer / (rideDuration / 2f)) * step;
                if (height <= 0f)
                {
                    descending = false;
                    riding = false;
                    rideTimer = 0f;
                    height = 0f;
                }
            }
            return;
        }
        lastHeight = 0f;
        if (height <= 0f)
        {
            height = 0f;
            fallSpeed = 0f;
            return;
        }
        if (gravityOn)
            fallSpeed += 1.0f * step;
        height -= fallSpeed;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other.CompareTag(RacerTags.SensedTag))
            return;
        riding = false;
        descending = false;
        push = Vector3.zero;
        rideTimer = 0f;
        string lower = other.name.ToLowerInvariant();
        SurfaceZone found = null;
        if (lower.Contains(RampName))
        {
            var ramp = other.GetComponent<RampSurfaceZone>();
            if (ramp != null)
            {
                ramp.Measure(true);
                push = (ramp.worldB - ramp.worldA) * 10f;
            }
            found = ramp;
        }
        else if (lower.Contains(CollapseName))
        {
            found = other.GetComponent<CollapsingSurfaceZone>();
        }
        else if (lower.Contains(PlatformName))
        {
            found = other.GetComponent<SurfaceZone>();
        }
        if (found != null)
        {
            if (!surfaces.Contains(found))
                surfaces.Add(found);
            zoneColliders[found] = other;
            GetCurrentSurface().Measure(true);
        }
        SurfaceZone current = GetCurrentSurface();
        if (groundHeight > 0f && current != null &&
            Mathf.Abs(referenceHeight - (baseHeight + HeightAt(current))) > ContactGap)
        {
            contactHeight = height;
            contact = true;
        }
    }

    public void OnTriggerExit(Collider other)
    {
        DropGoneSurfaces();
        for (int i = 0; i < surfaces.Count; ++i)
        {
            Collider cached;
            if (zoneColliders.TryGetValue(surfaces[i], out cached) && cached == other)
            {
                riding = surfaces[i] is RampSurfaceZone;
                zoneColliders.Remove(surfaces[i]);
                surfaces.RemoveAt(i);
                return;
            }
        }
    }
}

// Corner points of a polygon path: a string pulled through the crossings of
// consecutive polygons (funnel), from the start position to the end position.

#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/NavGeometry.h"

namespace Orvex
{
namespace
{
// Points closer than 1/16384, about 0.00006 units, count as the same corner.
const float kPointEqualitySquared = 1.0f / (16384.0f * 16384.0f);

bool pointsEqual(NavVec3 a, NavVec3 b)
{
    return navDistanceSquared(a, b) < kPointEqualitySquared;
}

// Twice the signed area in the xz plane; the funnel uses only its sign. For a (0, 0), b (0, 1) and
// c (1, 0) the result is 1, and swapping b and c gives -1.
float triangleArea2D(NavVec3 a, NavVec3 b, NavVec3 c)
{
    return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
}

// The output arrays and the rule for appending a corner.
struct StraightPathWriter
{
    NavVec3* points;
    std::uint8_t* flags;
    NavPolygonRef* refs;
    int count;
    int maxPoints;

    // Does not check for room: callers make sure that count is below maxPoints.
    void write(NavVec3 p, std::uint8_t flag, NavPolygonRef ref)
    {
        points[count] = p;
        if (flags != nullptr)
            flags[count] = flag;
        if (refs != nullptr)
            refs[count] = ref;
        count++;
    }

    // True when the path is finished; status then holds its outcome.
    bool append(NavVec3 p, std::uint8_t flag, NavPolygonRef ref, NavStatus* status)
    {
        // A corner that repeats the previous point takes over its entry instead of adding one, so
        // the later flag and reference win. This needs no room and never finishes the path.
        if (count > 0 && pointsEqual(points[count - 1], p))
        {
            if (flags != nullptr)
                flags[count - 1] = flag;
            if (refs != nullptr)
                refs[count - 1] = ref;
            return false;
        }
        if (count >= maxPoints)
        {
            *status = kNavSuccess | kNavBufferTooSmall;
            return true;
        }
        write(p, flag, ref);
        // Filling the last entry also ends the path. kNavBufferTooSmall therefore means that the
        // output is full, even if the final corner fitted exactly.
        if (flag == kNavStraightPathEnd || count >= maxPoints)
        {
            *status = kNavSuccess | (count >= maxPoints ? kNavBufferTooSmall : 0);
            return true;
        }
        return false;
    }
};

// Reference 0 comes from the round after the last portal, where the funnel side is the end
// position itself.
std::uint8_t cornerFlag(NavPolygonRef ref, std::uint8_t type)
{
    if (ref == 0)
        return kNavStraightPathEnd;
    return type == kNavPolygonOffMesh ? kNavStraightPathOffMesh : 0;
}
} // namespace

// Keeps an apex and the left and right limits of what it can see through the portals. Each portal
// either narrows the funnel or, when one side would cross the other, makes that other side a
// corner and the new apex, and scanning restarts there.
NavStatus dtNavMeshQuery::straightenPath(NavVec3 startPos, NavVec3 endPos, const NavPolygonRef* path, int pathCount,
                                         NavVec3* outPoints, std::uint8_t* outFlags, NavPolygonRef* outRefs,
                                         int* outCount, int maxPoints) const
{
    *outCount = 0;
    if (path == nullptr || pathCount < 1 || path[0] == 0 || maxPoints < 1)
        return kNavFailure | kNavInvalidParameter;

    StraightPathWriter out{outPoints, outFlags, outRefs, 0, maxPoints};
    // Room for the start is guaranteed by the maxPoints check above.
    out.write(startPos, kNavStraightPathStart, path[0]);
    NavStatus finished = 0;

    // With a single polygon there are no portals, and the path is just start and end.
    if (pathCount >= 2)
    {
        NavVec3 apex = startPos, left = startPos, right = startPos;
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        NavPolygonRef leftRef = path[0], rightRef = path[0];
        std::uint8_t leftType = 0, rightType = 0;
        // A restart whose apex equals the funnel side it closes over resets
        // the other side and moves on; only restarting again and again at the
        // same portal (non-finite coordinates) means no progress.
        int lastRestart = -1, sameRestarts = 0;
        auto stalled = [&](int restartIndex)
        {
            if (restartIndex != lastRestart)
            {
                lastRestart = restartIndex;
                sameRestarts = 0;
                return false;
            }
            // The first restart at an index sets the counter to 0 and the next two raise it to 1
            // and 2; the fourth in a row makes it 3 and stops the loop. The end position is still
            // added after the loop.
            return ++sameRestarts > 2;
        };

        for (int i = 0; i < pathCount; ++i)
        {
            NavVec3 portalLeft, portalRight;
            std::uint8_t fromType = 0, toType = 0;
            if (i + 1 < pathCount)
            {
                // The path breaks between these two polygons. It is ended at the point of path[i]
                // nearest to the end position and reported as partial.
                if (navFailed(crossingPoints(path[i], path[i + 1], &portalLeft, &portalRight, &fromType, &toType)))
                {
                    NavVec3 boundary;
                    if (navFailed(nearestBoundaryPoint(path[i], endPos, &boundary)))
                    {
                        *outCount = out.count;
                        return kNavFailure | kNavInvalidParameter;
                    }
                    if (out.count < maxPoints)
                        out.write(boundary, 0, path[i]);
                    *outCount = out.count;
                    return kNavSuccess | kNavPartialResult | (out.count >= maxPoints ? kNavBufferTooSmall : 0);
                }
                // A start within 0.001 units of the first portal would open a funnel without a
                // usable direction, so that portal is skipped.
                if (i == 0 && pointSegmentDistanceSquared2D(apex, portalLeft, portalRight) < 0.000001f)
                    continue;
            }
            else
            {
                // The end position acts as a last portal of zero width, which forces out the
                // corners still pending in the funnel.
                portalLeft = portalRight = endPos;
                toType = 0;
            }
            NavPolygonRef nextRef = i + 1 < pathCount ? path[i + 1] : 0;

            if (triangleArea2D(apex, right, portalRight) <= 0.0f)
            {
                // Right after a restart the side equals the apex, so the funnel is still closed
                // and any portal point is accepted. Otherwise the new right point must not pass
                // the left side.
                if (pointsEqual(apex, right) || triangleArea2D(apex, left, portalRight) > 0.0f)
                {
                    right = portalRight;
                    rightRef = nextRef;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    if (stalled(leftIndex))
                        break;
                    apex = left;
                    if (out.append(apex, cornerFlag(leftRef, leftType), leftRef, &finished))
                    {
                        *outCount = out.count;
                        return finished;
                    }
                    // Both sides now lie on the new apex. The loop increment then moves to the
                    // portal after the corner, so portals already scanned beyond it are looked at
                    // again.
                    right = apex;
                    rightIndex = leftIndex;
                    apexIndex = leftIndex;
                    i = apexIndex;
                    continue;
                }
            }

            // Mirror image of the right side, with all signs reversed.
            if (triangleArea2D(apex, left, portalLeft) >= 0.0f)
            {
                if (pointsEqual(apex, left) || triangleArea2D(apex, right, portalLeft) < 0.0f)
                {
                    left = portalLeft;
                    leftRef = nextRef;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    if (stalled(rightIndex))
                        break;
                    apex = right;
                    if (out.append(apex, cornerFlag(rightRef, rightType), rightRef, &finished))
                    {
                        *outCount = out.count;
                        return finished;
                    }
                    left = apex;
                    leftIndex = rightIndex;
                    apexIndex = rightIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }

    // A last corner that lies on the end is dropped and written again with the end flag and
    // reference 0. If start and end coincide in one polygon, a single point with the end flag
    // remains.
    if (out.count > 0 && pointsEqual(out.points[out.count - 1], endPos))
        out.count--;
    // With maxPoints 1 the start has already filled the output, so a different end position is
    // left out.
    if (out.count < maxPoints)
        out.write(endPos, kNavStraightPathEnd, 0);
    *outCount = out.count;
    return kNavSuccess | (out.count >= maxPoints ? kNavBufferTooSmall : 0);
}

} // namespace Orvex

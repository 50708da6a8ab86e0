/*
 * Keeps the outline of a polygon collider and offers several ways to fill it: given points or
 * paths, a sibling sprite, the object's bounds, or a regular polygon. SetPoints and SetPaths also
 * rebuild the shapes. The two reset methods and CreateRegularPolygon change the stored outline
 * only, so a caller that needs new fixtures has to rebuild them itself.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/sprites/SpriteOutline.h"
#include "engine/sprites/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Poly, "m_Poly");
}

ORVEX_IMPLEMENT_CLASS(PolygonCollider2D)

void PolygonCollider2D::Reset()
{
    Super::Reset();
    CreateRegularPolygon(5, Vector2f(1.0f, 1.0f), Vector2f());
}

void PolygonCollider2D::ResetFromOwner()
{
    // The outline of a sibling sprite; one that leaves no path (its texture
    // cannot be read) falls back to a pentagon around the drawn bounds.
    GameObject* gameObject = GetGameObjectPtr();
    if (const Sprite* sprite = gameObject != nullptr ? FindSiblingSprite(*gameObject) : nullptr)
    {
        std::vector<Polygon2D::Path> paths;
        GeneratePolygonPathsFromSprite(*sprite, Vector2f(0.0f, 0.0f), 0.25f, 200, true, paths);
        if (!paths.empty())
        {
            m_Poly.m_Paths = std::move(paths);
            return;
        }
    }
    Vector3f centre;
    Vector3f extents;
    if (gameObject != nullptr && GetObjectLocalBounds(*gameObject, &centre, &extents))
    {
        float radius = std::max(extents.x, extents.y);
        // Written as a negated test so that NaN, as well as zero or a negative size, ends up with
        // radius 1.
        if (!(radius > 0.0f))
            radius = 1.0f;
        CreateRegularPolygon(5, Vector2f(radius, radius), Vector2f(centre.x, centre.y));
        return;
    }
    CreateRegularPolygon(5, Vector2f(1.0f, 1.0f), Vector2f());
}

void PolygonCollider2D::SetPoints(const Vector2f* points, int count)
{
    m_Poly.SetPoints(points, count);
    RecreateShapes(true, nullptr);
}

void PolygonCollider2D::SetPaths(std::vector<Polygon2D::Path> paths)
{
    m_Poly.m_Paths = std::move(paths);
    RecreateShapes(true, nullptr);
}

void PolygonCollider2D::CreateRegularPolygon(int sides, const Vector2f& radii, const Vector2f& centre)
{
    Polygon2D::Path points;
    float angle = 0.0f;
    for (int i = 0; i < sides; ++i)
    {
        // Sine for x and cosine for y put the first point on top: four sides of radius 1 give
        // about (0, 1), (1, 0), (0, -1), (-1, 0).
        points.emplace_back(centre.x + radii.x * std::sin(angle), centre.y + radii.y * std::cos(angle));
        angle += 6.2831855f / static_cast<float>(sides);
    }
    // Drops further paths and makes sure that index 0 exists, so SetPath cannot fail.
    m_Poly.SetPathCount(1);
    m_Poly.SetPath(0, std::move(points));
}

} // namespace Orvex

/*
 * Keeps one table of hooks for the whole program and wraps the bounds hook, giving zeroed outputs
 * and false while it is empty.
 */
#include "engine/navigation/NavigationSeams.h"

namespace Orvex
{
NavigationSeams& GetNavigationSeams()
{
    static NavigationSeams seams;
    return seams;
}

bool GetObjectLocalBounds(GameObject& gameObject, Vector3f* centre, Vector3f* extents)
{
    *centre = Vector3f(0, 0, 0);
    *extents = Vector3f(0, 0, 0);
    auto query = GetNavigationSeams().getObjectLocalBounds;
    return query != nullptr && query(gameObject, centre, extents);
}

} // namespace Orvex

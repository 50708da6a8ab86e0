#pragma once

// Closed 2D outlines: an ordered list of paths, each a list of points.
// Overlapping paths cancel by the odd winding rule (a path inside another
// makes a hole). A new polygon holds one path, the square of side 2.

#include "engine/base/Log.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/object/MathSerializeTraits.h"

#include <vector>

namespace Orvex
{
struct Polygon2D
{
    using Path = std::vector<Vector2f>;

    std::vector<Path> m_Paths{Path{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}}};

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Paths, "m_Paths");
    }

    int GetPathCount() const { return static_cast<int>(m_Paths.size()); }
    void SetPathCount(int count) { m_Paths.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    const Path& GetPath(int index) const { return m_Paths[index]; }
    // Index 0 of an empty list makes its first path; an index outside the
    // list is reported and changes nothing.
    bool SetPath(int index, Path points)
    {
        if (index == 0 && m_Paths.empty())
            m_Paths.emplace_back();
        if (index < 0 || index >= GetPathCount())
        {
            ErrorString("Failed setting path. Index is out of bounds.");
            return false;
        }
        m_Paths[static_cast<std::size_t>(index)] = std::move(points);
        return true;
    }
    // One path holding the points.
    void SetPoints(const Vector2f* points, int count)
    {
        m_Paths.assign(1, Path(points, points + (points != nullptr && count > 0 ? count : 0)));
    }
};

} // namespace Orvex

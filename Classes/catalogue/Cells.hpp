// The rectangles the game cuts out of a picture, and the usual ways they lie
// (a row, a column, a grid walked row by row), as constants that the game,
// the asset generator and the tests share.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace catalogue {

// A rectangle in a picture's space in points, origin at the top-left corner.
struct Cell {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const Cell&) const = default;
};

// The cells of one picture in the order the game numbers them. The room is
// fixed so that a whole picture can be a constant; a picture with more
// cells does not compile.
class Cells {
public:
    static constexpr std::size_t kRoom = 16;

    constexpr Cells() = default;
    constexpr Cells(std::initializer_list<Cell> cells)
    {
        for (const Cell& cell : cells)
            add(cell);
    }

    // These cells and one more after them.
    constexpr Cells with(Cell cell) const
    {
        Cells more = *this;
        more.add(cell);
        return more;
    }

    constexpr std::size_t size() const { return m_count; }
    constexpr bool empty() const { return m_count == 0; }
    constexpr const Cell& operator[](std::size_t i) const { return m_cells[i]; }
    constexpr const Cell* begin() const { return m_cells.data(); }
    constexpr const Cell* end() const { return m_cells.data() + m_count; }

private:
    constexpr void add(Cell cell)
    {
        if (m_count == kRoom)
            throw std::length_error("more cells than a picture has room for");
        m_cells[m_count++] = cell;
    }

    std::array<Cell, kRoom> m_cells{};
    std::size_t m_count = 0;
};

// count cells of w x h walked row by row over columns columns, the first
// row at height top.
constexpr Cells grid(int w, int h, int columns, int count, int top = 0)
{
    Cells cells;
    for (int i = 0; i < count; ++i)
        cells = cells.with({(i % columns) * w, top + (i / columns) * h, w, h});
    return cells;
}

// count cells of w x h side by side from the left edge.
constexpr Cells row(int w, int h, int count)
{
    return grid(w, h, count, count);
}

// count cells of w x h one under the other from the top edge.
constexpr Cells column(int w, int h, int count)
{
    return grid(w, h, 1, count);
}

} // namespace catalogue

#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "Platform/Math/Vector3Int.h"

namespace game {

// The breadth-first search under every walk on the maps. It expands cells in queue order until the
// goal test accepts one, and answers the cells after the start up to that one; empty when the queue
// ran dry or the expansion budget was spent (0 means no budget: the map's size bounds the search).
class GridPathSearch {
public:
    using Cell = platform::Vector3Int;

    template <class IsGoal, class CollectNeighbours>
    static bool Search(const Cell& start, IsGoal&& isGoal, CollectNeighbours&& collectNeighbours,
                       std::size_t maxExpansions, Cell& reached, std::vector<Cell>& path) {
        path.clear();
        std::vector<Cell> queue{start};
        std::unordered_map<Cell, Cell> cameFrom{{start, start}};
        std::vector<Cell> neighbours;
        std::size_t expansions = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Cell current = queue[head];
            if (isGoal(current)) {
                for (Cell c = current; c != start; c = cameFrom.at(c)) path.push_back(c);
                path = std::vector<Cell>(path.rbegin(), path.rend());
                reached = current;
                return true;
            }
            neighbours.clear();
            collectNeighbours(current, neighbours);
            for (const Cell& n : neighbours) {
                if (cameFrom.try_emplace(n, current).second) queue.push_back(n);
            }
            if (maxExpansions != 0 && ++expansions >= maxExpansions) return false;
        }
        return false;
    }

    static bool IsAdjacent(const Cell& a, const Cell& b) {
        const int dx = a.x - b.x;
        const int dy = a.y - b.y;
        return (dy == 0 && (dx == 1 || dx == -1)) || (dx == 0 && (dy == 1 || dy == -1));
    }

    // Up, down, left, right: the order every search on the maps tries its neighbours in.
    static constexpr Cell Directions[4]{Cell{0, 1, 0}, Cell{0, -1, 0}, Cell{-1, 0, 0}, Cell{1, 0, 0}};
};

}  // namespace game

#include "tests/app/root/support/FieldBot.h"

#include <algorithm>
#include <limits>

namespace Veltro::Granulo::Testing {
namespace {

constexpr std::int8_t Empty = 0;
constexpr std::int8_t Wall = -1;

// The model of the sand: the game's rules for a grain of one colour among others.
class Sand {
public:
    explicit Sand(const FieldPicture& field) : w_(field.width), h_(field.height), cells_(field.cells) {}

    std::int8_t At(int x, int y) const {
        if (x < 0 || x >= w_ || y < 0 || y >= h_) return Wall;
        return cells_[static_cast<std::size_t>(x + w_ * y)];
    }
    void Set(int x, int y, std::int8_t c) { cells_[static_cast<std::size_t>(x + w_ * y)] = c; }
    bool IsEmpty(int x, int y) const { return At(x, y) == Empty; }
    // A grain of another colour: grains keep a cell away from those.
    bool Blocks(int x, int y, int c) const {
        const std::int8_t v = At(x, y);
        return v > 0 && v != c;
    }
    bool CanBecomeSand(int x, int y, int c) const {
        return IsEmpty(x, y) && !Blocks(x, y - 1, c) && !Blocks(x, y + 1, c) && !Blocks(x - 1, y, c) &&
               !Blocks(x + 1, y, c);
    }

    // One grain's move, as a sand step makes it; false when it rests.
    bool Step(int& x, int& y) {
        const int c = At(x, y);
        if (IsEmpty(x, y + 1) && !(Blocks(x, y + 2, c) | Blocks(x - 1, y + 1, c) | Blocks(x + 1, y + 1, c))) {
            Move(x, y, x, y + 1);
            return true;
        }
        if (Blocks(x, y + 1, c)) return false;
        if (IsEmpty(x - 1, y + 1) && IsEmpty(x - 1, y) &&
            !(Blocks(x - 1, y + 2, c) | Blocks(x - 2, y + 1, c) | Blocks(x - 1, y - 1, c) | Blocks(x - 2, y, c))) {
            Move(x, y, x - 1, y + 1);
            return true;
        }
        if (IsEmpty(x + 1, y + 1) && IsEmpty(x + 1, y) &&
            !(Blocks(x + 1, y + 2, c) | Blocks(x + 2, y + 1, c) | Blocks(x + 1, y - 1, c) | Blocks(x + 2, y, c))) {
            Move(x, y, x + 1, y + 1);
            return true;
        }
        return false;
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    void Move(int& x, int& y, int tx, int ty) {
        Set(tx, ty, At(x, y));
        Set(x, y, Empty);
        x = tx;
        y = ty;
    }

    int w_, h_;
    std::vector<std::int8_t> cells_;
};

struct Grain {
    int x, y;
};

// The block dropped at column offset `x` from row `y` down to where it lands; false when it
// does not fit at the start.
bool Drop(Sand& sand, const BlockPicture& block, int x, std::vector<Grain>& grains) {
    auto fits = [&](int top) {
        for (int by = 0; by < block.size; ++by)
            for (int bx = 0; bx < block.size; ++bx)
                if (block.on[static_cast<std::size_t>(by * block.size + bx)] &&
                    !sand.CanBecomeSand(x + bx, top + by, block.colorId))
                    return false;
        return true;
    };
    int top = block.y;
    if (!fits(top)) return false;
    while (fits(top + 1)) ++top;
    grains.clear();
    for (int by = 0; by < block.size; ++by)
        for (int bx = 0; bx < block.size; ++bx)
            if (block.on[static_cast<std::size_t>(by * block.size + bx)]) {
                sand.Set(x + bx, top + by, static_cast<std::int8_t>(block.colorId));
                grains.push_back({x + bx, top + by});
            }
    return true;
}

// Lets the new grains fall and slide until they rest, bottom rows first.
void Settle(Sand& sand, std::vector<Grain>& grains) {
    const auto before = [](const Grain& a, const Grain& b) { return a.y != b.y ? a.y > b.y : a.x > b.x; };
    std::sort(grains.begin(), grains.end(), before);
    for (int pass = 0; pass < 1000; ++pass) {
        // A pass moves each grain by a cell at most, so the order is nearly kept: an insertion
        // sort puts it right again in about one sweep.
        for (std::size_t i = 1; i < grains.size(); ++i) {
            const Grain g = grains[i];
            std::size_t j = i;
            for (; j > 0 && before(g, grains[j - 1]); --j) grains[j] = grains[j - 1];
            grains[j] = g;
        }
        bool moved = false;
        for (Grain& g : grains) moved |= sand.Step(g.x, g.y);
        if (!moved) return;
    }
}

struct Region {
    int cells = 0;
    int minX = std::numeric_limits<int>::max();
    int maxX = -1;
};

// The 8-connected one-colour region of (x, y); marks what it visits.
Region Flood(const Sand& sand, int x0, int y0, std::vector<std::uint8_t>& seen, std::vector<Grain>& stack) {
    Region region;
    const int c = sand.At(x0, y0);
    stack.clear();
    stack.push_back({x0, y0});
    seen[static_cast<std::size_t>(x0 + sand.width() * y0)] = 1;
    while (!stack.empty()) {
        const Grain g = stack.back();
        stack.pop_back();
        ++region.cells;
        region.minX = std::min(region.minX, g.x);
        region.maxX = std::max(region.maxX, g.x);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = g.x + dx, y = g.y + dy;
                if (sand.At(x, y) != c) continue;
                auto& mark = seen[static_cast<std::size_t>(x + sand.width() * y)];
                if (mark) continue;
                mark = 1;
                stack.push_back({x, y});
            }
    }
    return region;
}

}  // namespace

FieldPicture FieldPicture::FromRows(const std::vector<std::string>& rows) {
    FieldPicture field;
    field.height = static_cast<int>(rows.size());
    field.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const std::string& row : rows)
        for (char c : row) field.cells.push_back(c == '.' ? Empty : c == '#' ? Wall : static_cast<std::int8_t>(c - '0'));
    return field;
}

BlockPicture BlockPicture::Rotated() const {
    BlockPicture turned = *this;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            turned.on[static_cast<std::size_t>(y * size + x)] = on[static_cast<std::size_t>((size - 1 - x) * size + y)];
    return turned;
}

int BlockPicture::LeftOffset() const {
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (on[static_cast<std::size_t>(y * size + x)]) return x;
    return 0;
}

int BlockPicture::RightOffset() const {
    for (int x = size - 1; x >= 0; --x)
        for (int y = 0; y < size; ++y)
            if (on[static_cast<std::size_t>(y * size + x)]) return x;
    return size - 1;
}

FieldPicture FieldBot::AtRest(const FieldPicture& field) {
    Sand sand(field);
    std::vector<Grain> grains;
    for (int y = 0; y < field.height; ++y)
        for (int x = 0; x < field.width; ++x)
            if (field.At(x, y) > 0) grains.push_back({x, y});
    Settle(sand, grains);
    FieldPicture rest = field;
    for (int y = 0; y < field.height; ++y)
        for (int x = 0; x < field.width; ++x) rest.cells[static_cast<std::size_t>(x + field.width * y)] = sand.At(x, y);
    return rest;
}

double FieldBot::Evaluate(const FieldPicture& field, const BlockPicture& block, int left) const {
    Sand sand(field);
    std::vector<Grain> grains;
    if (!Drop(sand, block, left - block.LeftOffset(), grains)) return -1e18;
    Settle(sand, grains);

    const int w = sand.width(), h = sand.height();
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<Grain> stack;
    // A region from the left edge to the right wall clears.
    double cleared = 0;
    for (int y = 0; y < h; ++y) {
        if (sand.At(0, y) <= 0 || seen[static_cast<std::size_t>(w * y)]) continue;
        const Region r = Flood(sand, 0, y, seen, stack);
        if (r.maxX == w - 1) cleared += 1e6 + r.cells;
    }
    // Else the widest region the block joins, the more so when it touches a wall.
    std::fill(seen.begin(), seen.end(), 0);
    double best = 0;
    for (const Grain& g : grains) {
        if (seen[static_cast<std::size_t>(g.x + w * g.y)]) continue;
        const Region r = Flood(sand, g.x, g.y, seen, stack);
        const int span = r.maxX - r.minX + 1;
        double value = span * 12.0 + r.cells * 0.02;
        if (r.minX == 0) value += 60;
        if (r.maxX == w - 1) value += 60;
        best = std::max(best, value);
    }
    // Piling up near the top loses the level.
    int top = h, rest = 0;
    for (const Grain& g : grains) {
        top = std::min(top, g.y);
        rest += g.y;
    }
    const double danger = std::max(0, 45 - top);
    return cleared + best - danger * danger * 4.0 + rest * 0.002;
}

Placement FieldBot::Choose(const FieldPicture& now, const BlockPicture& block) const {
    // The sand still moving comes to rest before the block gets there.
    const FieldPicture field = AtRest(now);
    Placement best;
    best.score = -std::numeric_limits<double>::infinity();
    BlockPicture turned = block;
    for (int turns = 0; turns < 4; ++turns, turned = turned.Rotated()) {
        const int width = turned.RightOffset() - turned.LeftOffset() + 1;
        for (int left = 0; left + width <= field.width; left += 2) {
            const double score = Evaluate(field, turned, left);
            if (score > best.score) best = {turns, left, score};
        }
        // The last column too, so a block can reach the right wall.
        const int last = field.width - width;
        if (const double score = Evaluate(field, turned, last); score > best.score) best = {turns, last, score};
    }
    return best;
}

}  // namespace Veltro::Granulo::Testing

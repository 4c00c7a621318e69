#include "platform/geometry/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace sy {
namespace {

double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

double length2(Vec2 a, Vec2 b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

class EarClipper {
public:
    explicit EarClipper(std::span<const Vec2> ring)
        : p_(ring), n_(int(ring.size())), prev_(n_), next_(n_), ear_(n_, 0), quality_(n_, 0) {
        double twice = 0;
        for (int i = 1; i + 1 < n_; ++i) twice += orient(p_[0], p_[i], p_[i + 1]);
        sign_ = twice >= 0 ? 1.0 : -1.0;
        for (int i = 0; i < n_; ++i) {
            prev_[i] = (i + n_ - 1) % n_;
            next_[i] = (i + 1) % n_;
        }
        for (int i = 0; i < n_; ++i) update(i);
    }

    std::vector<Triangle> run() {
        std::vector<Triangle> out;
        out.reserve(std::size_t(n_ > 2 ? n_ - 2 : 0));
        int alive = n_, start = 0;
        while (alive > 3) {
            int best = -1;
            for (int i = start, k = 0; k < alive; i = next_[i], ++k)
                if (ear_[i] && (best < 0 || quality_[i] > quality_[best])) best = i;
            if (best >= 0) {
                emit(out, best);
            } else {
                best = mostDegenerate(start, alive);
            }
            const int a = prev_[best], b = next_[best];
            next_[a] = b;
            prev_[b] = a;
            start = a;
            --alive;
            update(a);
            update(b);
        }
        if (alive == 3 && turn(start) > 0) emit(out, start);
        return out;
    }

private:
    double turn(int i) const { return sign_ * orient(p_[prev_[i]], p_[i], p_[next_[i]]); }

    void emit(std::vector<Triangle>& out, int i) const {
        if (sign_ > 0) out.push_back({prev_[i], i, next_[i]});
        else out.push_back({next_[i], i, prev_[i]});
    }

    // Recomputes whether corner i is an ear and how well shaped its triangle is
    // (1 for equilateral, towards 0 for slivers).
    void update(int i) {
        const int a = prev_[i], c = next_[i];
        const double t = turn(i);
        ear_[i] = 0;
        if (t <= 0) return;
        for (int v = next_[c]; v != a; v = next_[v]) {
            // Only a corner on or inside the triangle can block it; the inclusive test also
            // refuses an ear whose cut would touch the boundary.
            const Vec2 q = p_[v];
            if (sign_ * orient(p_[a], p_[i], q) >= 0 && sign_ * orient(p_[i], p_[c], q) >= 0 &&
                sign_ * orient(p_[c], p_[a], q) >= 0)
                return;
        }
        ear_[i] = 1;
        const double edges = length2(p_[a], p_[i]) + length2(p_[i], p_[c]) + length2(p_[c], p_[a]);
        quality_[i] = edges > 0 ? 2 * std::sqrt(3.0) * t / edges : 0;
    }

    // The corner whose triangle with its neighbours has the least area: when no ear is left, it is
    // the one whose removal changes the ring least.
    int mostDegenerate(int start, int alive) const {
        int best = start;
        double bestArea = std::abs(orient(p_[prev_[start]], p_[start], p_[next_[start]]));
        for (int i = next_[start], k = 1; k < alive; i = next_[i], ++k) {
            const double a = std::abs(orient(p_[prev_[i]], p_[i], p_[next_[i]]));
            if (a < bestArea) {
                bestArea = a;
                best = i;
            }
        }
        return best;
    }

    std::span<const Vec2> p_;
    int n_;
    double sign_ = 1;
    std::vector<int> prev_, next_;
    std::vector<char> ear_;
    std::vector<double> quality_;
};

// Lawson's edge flips towards the constrained Delaunay triangulation: an interior diagonal is
// flipped while the opposite corner of its neighbour lies inside its triangle's circumcircle.
// That maximises the smallest angle, so the merged pieces come out rounder and far fewer thin
// slivers are left to drop.
class DelaunayFlipper {
public:
    DelaunayFlipper(std::span<const Vec2> ring, std::vector<Triangle>& tris) : p_(ring), t_(tris) {
        for (std::size_t t = 0; t < t_.size(); ++t)
            for (int e = 0; e < 3; ++e) attach(t_[t][e], t_[t][(e + 1) % 3], int(t));
    }

    void run() {
        // Seeded in triangle order (not hash order) so the same ring always flips the same way.
        std::vector<long long> work;
        for (const Triangle& t : t_)
            for (int e = 0; e < 3; ++e) work.push_back(key(t[e], t[(e + 1) % 3]));
        // Rounding can make nearly cocircular corners flip back and forth; the cap ends that.
        std::size_t budget = 4 * t_.size() * t_.size() + 16;
        while (!work.empty() && budget-- > 0) {
            const long long key = work.back();
            work.pop_back();
            flipIfBetter(key, work);
        }
    }

private:
    long long key(int a, int b) const {
        return (long long)std::min(a, b) * (long long)p_.size() + std::max(a, b);
    }

    void attach(int a, int b, int t) {
        auto [it, fresh] = edges_.try_emplace(key(a, b), std::array<int, 2>{t, -1});
        if (!fresh) it->second[1] = t;
    }

    void replace(int a, int b, int from, int to) {
        auto& sides = edges_.at(key(a, b));
        (sides[0] == from ? sides[0] : sides[1]) = to;
    }

    // The corner of triangle t that is not on edge {a, b}.
    int opposite(int t, int a, int b) const {
        for (int v : t_[t])
            if (v != a && v != b) return v;
        return -1;
    }
    bool hasDirected(int t, int a, int b) const {
        for (int e = 0; e < 3; ++e)
            if (t_[t][e] == a && t_[t][(e + 1) % 3] == b) return true;
        return false;
    }

    void flipIfBetter(long long k, std::vector<long long>& work) {
        const auto it = edges_.find(k);
        if (it == edges_.end() || it->second[1] < 0) return;
        int t1 = it->second[0], t2 = it->second[1];
        int a = int(k / (long long)p_.size()), b = int(k % (long long)p_.size());
        if (!hasDirected(t1, a, b)) std::swap(a, b);  // t1 holds a->b, t2 holds b->a
        if (!hasDirected(t1, a, b) || !hasDirected(t2, b, a)) return;
        const int c = opposite(t1, a, b), d = opposite(t2, a, b);
        // The new diagonal c-d must cross a-b strictly inside the quad a, d, b, c.
        if (!(orient(p_[c], p_[d], p_[a]) < 0 && orient(p_[c], p_[d], p_[b]) > 0)) return;
        if (!insideCircle(p_[a], p_[b], p_[c], p_[d])) return;
        t_[t1] = {a, d, c};
        t_[t2] = {d, b, c};
        edges_.erase(it);
        edges_.emplace(key(c, d), std::array<int, 2>{t1, t2});
        replace(a, d, t2, t1);
        replace(b, c, t1, t2);
        for (long long e : {key(a, d), key(d, b), key(b, c), key(c, a)}) work.push_back(e);
    }

    // True when d lies clearly inside the circle through the counter-clockwise a, b, c.
    static bool insideCircle(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        const double adx = double(a.x) - d.x, ady = double(a.y) - d.y;
        const double bdx = double(b.x) - d.x, bdy = double(b.y) - d.y;
        const double cdx = double(c.x) - d.x, cdy = double(c.y) - d.y;
        const double ad = adx * adx + ady * ady, bd = bdx * bdx + bdy * bdy, cd = cdx * cdx + cdy * cdy;
        const double det = ad * (bdx * cdy - cdx * bdy) + bd * (cdx * ady - adx * cdy) +
                           cd * (adx * bdy - bdx * ady);
        const double scale = (ad + bd + cd) * (ad + bd + cd);
        return det > 1e-9 * scale;
    }

    std::span<const Vec2> p_;
    std::vector<Triangle>& t_;
    std::unordered_map<long long, std::array<int, 2>> edges_;  // edge -> its triangles, or -1
};

}  // namespace

std::vector<Triangle> triangulate(std::span<const Vec2> ring, TriangleShape shape) {
    if (ring.size() < 3) return {};
    std::vector<Triangle> tris = EarClipper(ring).run();
    if (shape == TriangleShape::Delaunay) DelaunayFlipper(ring, tris).run();
    return tris;
}

}  // namespace sy

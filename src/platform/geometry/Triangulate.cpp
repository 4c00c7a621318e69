#include "platform/geometry/Triangulate.h"

#include <cmath>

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

}  // namespace

std::vector<Triangle> triangulate(std::span<const Vec2> ring) {
    if (ring.size() < 3) return {};
    return EarClipper(ring).run();
}

}  // namespace sy

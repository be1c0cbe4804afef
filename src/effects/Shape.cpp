/*
 * Describes outlines as trees of immutable nodes and measures signed distance by walking them. The
 * factories make leaves, while the operators and transforms wrap existing nodes and leave their
 * operands unchanged, so shapes can share subtrees freely. To measure a transformed shape,
 * distance() maps the point back into the child's space, whereas bounds() maps the child's box
 * forward; the two must agree for each kind. A new kind therefore needs a case in both.
 */
#include "effects/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

struct Shape::Node {
    enum class Kind {
        Circle,
        Ellipse,
        Box,
        Capsule,
        Polygon,
        Union,
        Intersect,
        Subtract,
        Grow,
        Move,
        Ring,
        Rotate,
        Scale
    } kind;
    // Meaning depends on the kind: a centre, the capsule's start, the offset of a move, or the
    // pivot of a turn or scaling.
    Vec2 a;
    // Ellipse radii, box half-size, the capsule's end, or the cosine and sine of a turn.
    Vec2 b;
    // A radius, corner radius, growth, ring width, angle or scale factor, according to the kind.
    float value = 0.0f;
    std::vector<Vec2> points;
    std::shared_ptr<const Node> left;
    // Set only for union, intersection and subtraction; the other composed kinds use left alone.
    std::shared_ptr<const Node> right;

    float distance(Vec2 p) const;
    ShapeBounds bounds() const;
};

namespace {

float dot(Vec2 u, Vec2 v) { return u.x * v.x + u.y * v.y; }

// std::hypot guards against overflow we never meet, at several times the cost.
float norm(float x, float y) { return std::sqrt(x * x + y * y); }

float boxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius)
{
    // The box is shrunk by the corner radius and the result grown back by it, which rounds the
    // corners. With half-size (10, 5), radius 2 and a point 13 to the right, qx is 5 and qy is -3,
    // so the distance is 5 - 2 = 3.
    float qx = std::abs(p.x - centre.x) - half.x + radius;
    float qy = std::abs(p.y - centre.y) - half.y + radius;
    float outside = norm(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A close approximation that stays exact enough near the outline, which is all anti-aliasing needs.
float ellipseDistance(Vec2 p, Vec2 centre, Vec2 radii)
{
    Vec2 d = p - centre;
    // k0 is 1 exactly on the outline, and k1 converts the excess to pixels. For radii (20, 10) and
    // a point 22 to the right, k0 is 1.1 and k1 is 0.055, giving 1.1 * 0.1 / 0.055 = 2.
    float k0 = norm(d.x / radii.x, d.y / radii.y);
    float k1 = norm(d.x / (radii.x * radii.x), d.y / (radii.y * radii.y));
    // At the centre both norms vanish and the quotient is undefined, so the distance to the
    // nearest side is returned instead.
    if (k1 < 1e-6f)
        return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float capsuleDistance(Vec2 p, Vec2 from, Vec2 to, float radius)
{
    Vec2 pa = p - from;
    Vec2 ba = to - from;
    float lengthSquared = dot(ba, ba);
    // Clamping picks an end of the segment when the point lies past it, which makes the round
    // caps. If both ends coincide, t is 0 and the shape is a circle.
    float t = lengthSquared > 0.0f ? std::clamp(dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * t).length() - radius;
}

// Distance to the nearest edge, negative inside by the even-odd rule.
float polygonDistance(Vec2 p, const std::vector<Vec2>& v)
{
    // Squared distances are compared throughout and one root is taken at the end. The list must
    // hold at least one point, which Shape::polygon ensures.
    float best = dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i and starts at the last point, so the first edge handled is the one closing the
    // outline.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        // The floor on the divisor covers repeated points, whose edge has no length.
        float t = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.0f, 1.0f);
        Vec2 b = w - e * t;
        best = std::min(best, dot(b, b));
        // An edge counts when its ends straddle the point's row. One test includes the row and the
        // other excludes it, so a corner shared by two edges isn't counted twice and a horizontal
        // edge never flips the sign.
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(best);
}

ShapeBounds around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }

ShapeBounds expand(ShapeBounds b, float by) { return {b.min - Vec2{by, by}, b.max + Vec2{by, by}}; }

}

float Shape::Node::distance(Vec2 p) const
{
    switch (kind) {
    case Kind::Circle: return (p - a).length() - value;
    case Kind::Ellipse: return ellipseDistance(p, a, b);
    case Kind::Box: return boxDistance(p, a, b, value);
    case Kind::Capsule: return capsuleDistance(p, a, b, value);
    case Kind::Polygon: return polygonDistance(p, points);
    // Min and max keep the sign right, but inside a union or outside an intersection the value may
    // be smaller in size than the true distance, which matters if the result is then grown or
    // ringed.
    case Kind::Union: return std::min(left->distance(p), right->distance(p));
    case Kind::Intersect: return std::max(left->distance(p), right->distance(p));
    // Negating the second distance swaps its inside and outside, so only points outside it can
    // remain.
    case Kind::Subtract: return std::max(left->distance(p), -right->distance(p));
    case Kind::Grow: return left->distance(p) - value;
    case Kind::Move: return left->distance(p - a);
    // Half the width lies on each side of the outline: a ring of 1.6 reaches 0.8 inwards and 0.8
    // outwards.
    case Kind::Ring: return std::abs(left->distance(p)) - value * 0.5f;
    case Kind::Rotate: {
        // b holds the cosine and sine of the turn.
        Vec2 d = p - a;
        // This is the inverse turn. After a quarter turn b is (0, 1), so a point 5 below the pivot
        // is looked up 5 to its right in the child.
        return left->distance(a + Vec2{d.x * b.x + d.y * b.y, -d.x * b.y + d.y * b.x});
    }
    // The child's answer is multiplied back so it stays in canvas pixels. A circle of radius 10
    // doubled about its centre gives, for a point 30 away, (15 - 10) * 2 = 10.
    case Kind::Scale: return left->distance(a + (p - a) * (1.0f / value)) * value;
    }
    return 1e9f;
}

ShapeBounds Shape::Node::bounds() const
{
    switch (kind) {
    case Kind::Circle: return around(a, {value, value});
    case Kind::Ellipse: return around(a, b);
    case Kind::Box: return around(a, b);
    case Kind::Capsule:
        return {Vec2{std::min(a.x, b.x) - value, std::min(a.y, b.y) - value},
                Vec2{std::max(a.x, b.x) + value, std::max(a.y, b.y) + value}};
    case Kind::Polygon: {
        ShapeBounds box{points[0], points[0]};
        for (Vec2 p : points) {
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
        }
        return box;
    }
    case Kind::Union: {
        ShapeBounds l = left->bounds();
        ShapeBounds r = right->bounds();
        return {Vec2{std::min(l.min.x, r.min.x), std::min(l.min.y, r.min.y)},
                Vec2{std::max(l.max.x, r.max.x), std::max(l.max.y, r.max.y)}};
    }
    case Kind::Intersect: {
        ShapeBounds l = left->bounds();
        ShapeBounds r = right->bounds();
        // If the two boxes don't meet, min comes out beyond max, so a caller must accept an
        // inverted box as covering nothing.
        return {Vec2{std::max(l.min.x, r.min.x), std::max(l.min.y, r.min.y)},
                Vec2{std::min(l.max.x, r.max.x), std::min(l.max.y, r.max.y)}};
    }
    // Cutting can only remove area, so the first shape's box still suffices.
    case Kind::Subtract: return left->bounds();
    // A negative growth leaves the box as it was: larger than needed, never too small.
    case Kind::Grow: return expand(left->bounds(), std::max(value, 0.0f));
    case Kind::Move: {
        ShapeBounds l = left->bounds();
        return {l.min + a, l.max + a};
    }
    case Kind::Ring: return expand(left->bounds(), value * 0.5f);
    case Kind::Rotate: {
        ShapeBounds l = left->bounds();
        float c = std::cos(value);
        float s = std::sin(value);
        ShapeBounds out{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        // The corners are turned forwards, the reverse of what distance() does, and boxed again.
        // The result can be loose, as a 10 by 10 box turned 45 degrees becomes about 14.1 wide.
        for (Vec2 corner : {l.min, l.max, Vec2{l.min.x, l.max.y}, Vec2{l.max.x, l.min.y}}) {
            Vec2 d = corner - a;
            Vec2 q = a + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
            out.min = {std::min(out.min.x, q.x), std::min(out.min.y, q.y)};
            out.max = {std::max(out.max.x, q.x), std::max(out.max.y, q.y)};
        }
        return out;
    }
    case Kind::Scale: {
        ShapeBounds l = left->bounds();
        // The factor is kept positive by scaled(), so min and max don't change places.
        return {a + (l.min - a) * value, a + (l.max - a) * value};
    }
    }
    return {};
}

Shape Shape::circle(Vec2 centre, float radius)
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Circle, centre, {}, radius, {}, {}, {}}));
}

Shape Shape::ellipse(Vec2 centre, Vec2 radii)
{
    // ellipseDistance() divides by both radii, so neither may reach zero.
    radii = {std::max(radii.x, 0.5f), std::max(radii.y, 0.5f)};
    return Shape(std::make_shared<Node>(Node{Node::Kind::Ellipse, centre, radii, 0.0f, {}, {}, {}}));
}

Shape Shape::box(Vec2 min, Vec2 max, float cornerRadius)
{
    // The caller must pass min no greater than max on both axes, because the clamp below needs an
    // upper limit of at least zero.
    Vec2 half = (max - min) * 0.5f;
    float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return Shape(std::make_shared<Node>(Node{Node::Kind::Box, (min + max) * 0.5f, half, radius, {}, {}, {}}));
}

Shape Shape::capsule(Vec2 from, Vec2 to, float radius)
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Capsule, from, to, radius, {}, {}, {}}));
}

Shape Shape::polygon(std::vector<Vec2> points)
{
    // distance() and bounds() both read the first point, so an empty list becomes a single point
    // at the origin.
    if (points.empty())
        points.push_back({});
    return Shape(std::make_shared<Node>(Node{Node::Kind::Polygon, {}, {}, 0.0f, std::move(points), {}, {}}));
}

Shape Shape::star(Vec2 centre, float outerRadius, float innerRadius, int points, float turn)
{
    std::vector<Vec2> corners;
    int count = std::max(points, 2) * 2;
    for (int i = 0; i < count; ++i) {
        // Subtracting a quarter turn puts the first tip straight up. Tips and notches alternate in
        // equal steps, so 15 tips give 30 corners 12 degrees apart.
        float angle = turn - std::numbers::pi_v<float> * 0.5f +
            std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count / 2);
        float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    return polygon(std::move(corners));
}

Shape Shape::leaf(Vec2 from, Vec2 to, float width)
{
    Vec2 along = to - from;
    float length = std::max(along.length(), 1e-3f);
    float half = length * 0.5f;
    float w = std::clamp(width * 0.5f, 0.1f, half);
    // Circles through both tips whose centres sit off the axis so their overlap is `width` wide.
    float radius = (half * half + w * w) / (2.0f * w);
    Vec2 normal{-along.y / length, along.x / length};
    Vec2 middle = (from + to) * 0.5f;
    // For tips 8 apart and a width of 4, half is 4 and w is 2, so the radius is (16 + 4) / 4 = 5
    // and the offset 3. Each circle then reaches 5 - 3 = 2 past the axis on the far side.
    float offset = radius - w;
    return circle(middle + normal * offset, radius) & circle(middle - normal * offset, radius);
}

Shape Shape::regular(Vec2 centre, float radius, int sides, float turn)
{
    std::vector<Vec2> corners;
    // Fewer than three corners would enclose no area.
    int count = std::max(sides, 3);
    for (int i = 0; i < count; ++i) {
        float angle = turn - std::numbers::pi_v<float> * 0.5f +
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    return polygon(std::move(corners));
}

Shape Shape::operator|(const Shape& other) const
{
    // The new node shares ownership of both operands' trees, so it stays valid after the operands
    // are gone and nothing is copied.
    return Shape(std::make_shared<Node>(Node{Node::Kind::Union, {}, {}, 0.0f, {}, node_, other.node_}));
}

Shape Shape::operator&(const Shape& other) const
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Intersect, {}, {}, 0.0f, {}, node_, other.node_}));
}

Shape Shape::operator-(const Shape& other) const
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Subtract, {}, {}, 0.0f, {}, node_, other.node_}));
}

Shape Shape::grown(float amount) const
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Grow, {}, {}, amount, {}, node_, {}}));
}

Shape Shape::moved(Vec2 offset) const
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Move, offset, {}, 0.0f, {}, node_, {}}));
}

Shape Shape::rotated(float radians, Vec2 pivot) const
{
    // Cosine and sine are worked out once here because distance() may run for many points; the
    // angle itself is kept for bounds().
    return Shape(std::make_shared<Node>(
        Node{Node::Kind::Rotate, pivot, {std::cos(radians), std::sin(radians)}, radians, {}, node_, {}}));
}

Shape Shape::scaled(float factor, Vec2 pivot) const
{
    // The floor keeps the division in distance() finite and rules out mirrored shapes.
    return Shape(std::make_shared<Node>(Node{Node::Kind::Scale, pivot, {}, std::max(factor, 1e-3f), {}, node_, {}}));
}

Shape Shape::ring(float width) const
{
    return Shape(std::make_shared<Node>(Node{Node::Kind::Ring, {}, {}, width, {}, node_, {}}));
}

float Shape::distance(Vec2 p) const { return node_->distance(p); }

ShapeBounds Shape::bounds() const { return node_->bounds(); }

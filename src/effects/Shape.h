#pragma once
// An outline for painting, given by its signed distance in pixels (negative inside), composable by union and cut.
#include "engine/Vec2.h"

#include <memory>
#include <vector>

// The pixel box a shape may cover, in canvas pixels (y down).
struct ShapeBounds {
    Vec2 min;
    Vec2 max;
};

class Shape {
public:
    static Shape circle(Vec2 centre, float radius);
    static Shape ellipse(Vec2 centre, Vec2 radii);
    // An axis-aligned box from `min` to `max` with rounded corners.
    static Shape box(Vec2 min, Vec2 max, float cornerRadius = 0.0f);
    // A thick line with round ends.
    static Shape capsule(Vec2 from, Vec2 to, float radius);
    static Shape polygon(std::vector<Vec2> points);
    // A star of `points` tips between the two radii; `turn` rotates it (radians).
    static Shape star(Vec2 centre, float outerRadius, float innerRadius, int points, float turn = 0.0f);
    // A leaf or lens: the overlap of two circles of `radius` set `width` apart across the line from `from` to `to`.
    static Shape leaf(Vec2 from, Vec2 to, float width);
    // A regular polygon with `sides` corners on a circle.
    static Shape regular(Vec2 centre, float radius, int sides, float turn = 0.0f);

    Shape operator|(const Shape& other) const;
    Shape operator&(const Shape& other) const;
    // This shape with `other` cut out.
    Shape operator-(const Shape& other) const;
    // Grows the outline by `amount` pixels (shrinks when negative), rounding corners.
    Shape grown(float amount) const;
    Shape moved(Vec2 offset) const;
    // Turned by `radians` (clockwise on screen) around `pivot`.
    Shape rotated(float radians, Vec2 pivot) const;
    // Scaled by `factor` around `pivot`.
    Shape scaled(float factor, Vec2 pivot) const;
    // Only the band of `width` pixels around the outline.
    Shape ring(float width) const;

    float distance(Vec2 p) const;
    ShapeBounds bounds() const;

private:
    struct Node;
    explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    std::shared_ptr<const Node> node_;
};

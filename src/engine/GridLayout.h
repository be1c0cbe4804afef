#pragma once
// Puts the active children in equal cells, row by row from the top left.
#include "engine/LayoutGroup.h"

class GridLayout : public LayoutGroup {
public:
    // Flexible: as many columns as the width holds; otherwise a fixed number of columns or of rows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    // Every child is given this size.
    void setCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 spacing() const { return spacing_; }
    void setSpacing(Vec2 spacing) { spacing_ = spacing; }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    // Counts below 1 are taken as 1. With fitContent the height follows the rows, or with a fixed row
    // count the width follows the columns.
    void setConstraint(Constraint constraint, int count = 1);

    // How many columns `childCount` children take.
    int columnsFor(std::size_t childCount) const;

protected:
    void arrange(const std::vector<GameObject*>& children) override;

private:
    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

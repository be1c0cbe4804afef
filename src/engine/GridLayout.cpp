/*
 * Places children in a grid of equal cells: arrange() gets the column count from columnsFor(),
 * measures the block the cells fill, optionally fits one dimension to it, then aligns the block
 * and sets each child's size and position.
 */
#include "engine/GridLayout.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

void GridLayout::setConstraint(Constraint constraint, int count)
{
    constraint_ = constraint;
    constraintCount_ = std::max(1, count);
}

int GridLayout::columnsFor(std::size_t childCount) const
{
    int count = static_cast<int>(childCount);
    switch (constraint_) {
    case Constraint::FixedColumnCount: return constraintCount_;
    // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns. With no children, the minimum
    // of 1 keeps arrange() from dividing by zero.
    case Constraint::FixedRowCount: return std::max(1, (count + constraintCount_ - 1) / constraintCount_);
    case Constraint::Flexible: break;
    }
    float step = cellSize_.x + spacing_.x;
    if (step <= 0.0f)
        return 1;
    // n columns have only n - 1 gaps, so one spacing is added to the width: width 320, cells 100
    // and spacing 10 give 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((inner().width + spacing_.x) / step)));
}

void GridLayout::arrange(const std::vector<GameObject*>& children)
{
    int count = static_cast<int>(children.size());
    int columns = columnsFor(children.size());
    int rows = (count + columns - 1) / columns;
    int usedColumns = std::min(columns, count);
    float blockWidth =
        static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(std::max(0, usedColumns - 1)) * spacing_.x;
    float blockHeight = static_cast<float>(rows) * cellSize_.y + static_cast<float>(std::max(0, rows - 1)) * spacing_.y;
    if (fitContent()) {
        if (constraint_ == Constraint::FixedRowCount)
            fitWidth(blockWidth);
        else
            fitHeight(blockHeight);
    }

    // Read after the fit, so that alignment uses the fitted size.
    Inner box = inner();
    float left = box.left + (box.width - blockWidth) * alignX();
    float top = box.top - (box.height - blockHeight) * alignY();
    for (int i = 0; i < count; ++i) {
        int column = i % columns;
        int row = i / columns;
        GameObject* child = children[static_cast<std::size_t>(i)];
        child->setSize(cellSize_);
        child->setLocalPosition({left + static_cast<float>(column) * (cellSize_.x + spacing_.x) + cellSize_.x * 0.5f,
                                 top - static_cast<float>(row) * (cellSize_.y + spacing_.y) - cellSize_.y * 0.5f});
    }
}

#pragma once
// Which conveyor a machine or segment belongs to: supply runs down with boxes, sale runs up with cells.
enum class Conveyor_Type { Type_None = 0, Type_Supply = 1, Type_Sale = 2 };

#pragma once
// A template builds a subtree on demand; the scene copies it at a position under a parent.
#include "engine/GameObject.h"

#include <functional>
#include <memory>

using Template = std::function<std::unique_ptr<GameObject>()>;

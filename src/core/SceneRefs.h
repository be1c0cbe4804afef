#pragma once
// Null-safe writes to the scene references a component holds, which a scene may leave unset.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

#include <string>
#include <vector>

namespace SceneRefs {
inline void setShown(GameObject* object, bool shown)
{
    if (object)
        object->setActive(shown);
}

inline void setShown(Component* component, bool shown)
{
    if (component)
        component->gameObject().setActive(shown);
}

inline void setText(Text* text, const std::string& value)
{
    if (text)
        text->setText(value);
}

// A number's forms from `Format::forms`: the text shows the widest it can at a readable size.
inline void setForms(Text* text, std::vector<std::string> forms)
{
    if (text)
        text->setForms(std::move(forms));
}
}

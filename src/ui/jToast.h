#pragma once
// The transient message strip shown over the game, which removes itself after a few seconds.
#include "core/SingletonComponent.h"
#include "engine/Template.h"

#include <string>

class jToast : public SingletonComponent<jToast> {
public:
    void showToast(const std::string& message, float duration = 2.0f, float delay = 0.0f);
    Sequence playShowToast(float delay);

    GameObject* transform_Parent_Toast = nullptr;
    Template toastTemplate;
    std::string toastMessage;
    float toastDuration = 2.0f;
};

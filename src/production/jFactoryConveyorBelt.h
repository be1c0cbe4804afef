#pragma once
// A segment of a decorative strip: slides sideways, shows a random material or dough icon on each pass.
#include "engine/Component.h"

#include <cstdint>

class GameObject;
class Image;
class KinematicBody;
class jFactoryConveyorMachine;

class jFactoryConveyorBelt : public Component {
public:
    // Local x at which the segment goes back to the other end.
    float limitPosition = -200.0f;
    // Tenths of a world unit per second.
    float moveSpeed = 1.0f;
    KinematicBody* mRigidbody = nullptr;
    // Scene references: the dough box holder and the icon picture.
    GameObject* Object_Icon = nullptr;
    Image* Image_Icon = nullptr;
    jFactoryConveyorMachine* conveyorMachine = nullptr;
    bool isPlaying = false;
    // 1-based position in the row at start.
    int32_t currentIndex = 0;

    void initFactoryConveyorBelt(int32_t index, jFactoryConveyorMachine& machine, float limit);
    // Draws the next icon: none, or one of the bought tables' doughs or the owned materials.
    void resetBelt();
    [[nodiscard]] bool isPastLimit() const;

    void lateUpdate() override;

private:
    [[nodiscard]] bool isSaleStrip() const;
    [[nodiscard]] GameObject* iconHolder() const;
};

#pragma once
// Builds the two conveyors with their segment templates, the receiver and counter, and the two HUD strips.
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "production/Conveyor_Type.h"

#include <string>

class GameObject;
class Scene;
class jConveyorMachine;
class jConveyorReceiver;
class jFactoryConveyorMachine;
class jGameManager;

class ConveyorSceneBuilder {
public:
    // The painted pictures the conveyors use, looked up once per build.
    struct Pictures {
        SpritePtr supplyBelt;
        SpritePtr saleBelt;
        SpritePtr cell;
        SpritePtr supplyBox;
        SpritePtr receiver;
        SpritePtr saleHatch;
        SpritePtr saleBox;
        SpritePtr goldCoin;
    };

    explicit ConveyorSceneBuilder(Scene& scene) : scene_(scene) {}

    // The supply and sale conveyors and the receiver inside the factory content, whose local origin is
    // the content's top centre; sets the game's two conveyor machines.
    void build(GameObject* factoryContent, jGameManager& game);
    // The supply and sale strips side by side around the origin of `hudParent`; sets the HUD's two strips.
    void buildFactoryStrips(GameObject* hudParent, jGameManager& game);

    static constexpr int STRIP_BELT_COUNT = 8;
    static constexpr float STRIP_HEIGHT = 54.0f;

private:
    jConveyorMachine* buildConveyor(GameObject* parent, Conveyor_Type type, float x);
    jConveyorReceiver* buildReceiver(GameObject* parent);
    jFactoryConveyorMachine* buildStrip(GameObject* parent, Conveyor_Type type, float x);

    // Segments `length` long, numbered in the order they are made.
    Template supplyBeltTemplate(float length) const;
    Template saleBeltTemplate(float length) const;
    Template saleBoxTemplate() const;
    Template goldFloatTemplate() const;
    void findPictures();
    SpritePtr picture(const std::string& name) const;

    Scene& scene_;
    Pictures pictures_;
};

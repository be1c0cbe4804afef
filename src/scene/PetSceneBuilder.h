#pragma once
// Builds the three pets on the factory floor: their idle poses, walking figures, clips and animators.
class GameObject;
class jUIManager;

class PetSceneBuilder {
public:
    // The pets stand in the aisles between the first tables; built before the tables, they walk under them.
    static void build(GameObject* factory, jUIManager& ui, int tableCount);
};

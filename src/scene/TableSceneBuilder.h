#pragma once
// Builds the row of work tables on the factory floor: each table with its staff, piles, bubbles, timer bars,
// alerts and panels, and one lock cover per table group, and hands them to the central component.
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <map>
#include <string>

class GameObject;
class Scene;
class Text;
class jGameManager;
class jProductStaff;
class jProductTable;
class jSaleStaff;
class jSupplyStaff;

class TableSceneBuilder {
public:
    static constexpr float BUBBLE_SIZE = 92.0f;

    explicit TableSceneBuilder(Scene& scene) : scene_(scene) {}

    // One row per row of the shipped TableData inside the factory content, whose local origin is the
    // content's top centre (FactoryLayout's frame), then the group covers; sets the game's tables and covers.
    void build(GameObject* factoryContent, jGameManager& game);

    // The tables the shipped data describes. The scene is built before the game loads its data, so the
    // builder reads the row count of "Xml/TableData" itself; the game later loads the same file.
    static int shippedTableCount();

private:
    jProductTable* buildTable(GameObject* content, int tableNumber);
    void buildPurchasePanel(GameObject* row, jProductTable& table);
    void buildActivePanel(GameObject* row, jProductTable& table);
    void buildSecondmentPanel(GameObject* row, jProductTable& table);
    jProductStaff* buildProductStaff(GameObject* parent, int slot);
    jSupplyStaff* buildSupplyStaff(GameObject* row);
    jSaleStaff* buildSaleStaff(GameObject* row);
    void buildGroupCover(GameObject* content, int group, int tableCount, jGameManager& game);
    void buildPile(GameObject* parent, const std::string& name, Vec2 position, GameObject*& pile, Text*& count);

    // A painted picture of the sprite painter by name, or a rounded panel in `fallback` while it has none.
    SpritePtr picture(const std::string& name, Color fallback);

    Scene& scene_;
    std::map<std::string, SpritePtr> pictures_;
};

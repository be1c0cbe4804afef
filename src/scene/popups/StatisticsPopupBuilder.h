#pragma once
// Builds the statistics page (opened from the settings), its rows and its manager (jStatisticsManager).
#include <string>

class Button;
class GameObject;
class Text;
class jGameManager;
class jStatisticsManager;

class StatisticsPopupBuilder {
public:
    static void build(GameObject* canvas, jGameManager& game);

private:
    static GameObject* buildList(GameObject* content);
    static void buildHeading(GameObject* list, const std::string& name, const std::string& caption);
    // A row "Row_<name>" with its caption on the left and "text_Value" on the right; returns the value.
    static Text* buildRow(GameObject* list, const std::string& name, const std::string& label);
    static void wire(Button* button_Close, jStatisticsManager& statistics);
};

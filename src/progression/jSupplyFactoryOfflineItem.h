#pragma once
// One line of the offline reward popup: a factory's name and what it earned while the game was away.
#include "engine/Component.h"

#include <cstdint>
#include <string>

class Text;

class jSupplyFactoryOfflineItem : public Component {
public:
    Text* text_Title = nullptr;
    Text* text_Reward = nullptr;

    void setOfflineReward(const std::string& title, int64_t reward);
};

#pragma once
// Paints the interface pieces: switches, row cards, gauges, bevelled buttons, panels, tabs, bars and badges.
#include "engine/Color.h"
#include "engine/Sprite.h"

#include <string>

class UiPainter {
public:
    // 96 × 48 pill switch; `on` slides the knob right over a mint track.
    static SpritePtr settingSwitch(bool on, std::string name);
    // A row card (nine-slice): cream when opened or bought, greyed with a lock when locked.
    static SpritePtr supplyRow(bool locked, std::string name);
    // Upgrade-level bar fill (nine-slice): warm orange below the maximum, gold with twinkles at it.
    static SpritePtr tableGauge(bool atMaximum, std::string name);
    // A rounded bevelled button (nine-slice) in `base`.
    static SpritePtr button(Color base, std::string name);
    // The popup window (nine-slice): cream body, crust frame and a soft inner rim.
    static SpritePtr popupPanel(std::string name);
    // The title ribbon on a popup (nine-slice).
    static SpritePtr popupHeader(std::string name);
    // Timer bar: the dark groove and the bright fill laid over it (both nine-slice).
    static SpritePtr timerBarBack(std::string name);
    static SpritePtr timerBarFill(std::string name);
    // A tab of the bottom bar (nine-slice): a sunken caramel tab, or the open one standing taller in cream
    // with a berry band along its top.
    static SpritePtr tab(bool open, std::string name);
    // The bottom bar under the tabs (nine-slice): a wooden board with a dark seam along its top.
    static SpritePtr tabBar(std::string name);
    // A red badge with "!".
    static SpritePtr alert(std::string name);
    // A padlock.
    static SpritePtr lock(std::string name);
    // The round close button's "X" badge.
    static SpritePtr closeBadge(std::string name);
};

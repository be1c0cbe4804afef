#include "effects/SpritePainter.h"

#include "effects/BakeryPalette.h"
#include "effects/DoughPainter.h"
#include "effects/FactoryPainter.h"
#include "effects/InteriorPainter.h"
#include "effects/ItemIconPainter.h"
#include "effects/LinePainter.h"
#include "effects/MaterialPainter.h"
#include "effects/UiPainter.h"
#include "effects/jSpriteManager.h"

#include <functional>
#include <future>
#include <utility>

namespace {

using P = BakeryPalette;
using Painter = std::function<SpritePtr(std::string)>;

const std::vector<std::pair<std::string, Painter>>& pictures()
{
    static const std::vector<std::pair<std::string, Painter>> list{
        {"pet_cat", [](std::string n) { return ItemIconPainter::pet(0, std::move(n)); }},
        {"pet_dog", [](std::string n) { return ItemIconPainter::pet(1, std::move(n)); }},
        {"pet_hedgehog", [](std::string n) { return ItemIconPainter::pet(2, std::move(n)); }},
        {"worker_supply", [](std::string n) { return LinePainter::worker(P::SKY, std::move(n)); }},
        {"worker_production", [](std::string n) { return LinePainter::worker(P::MINT, std::move(n)); }},
        {"worker_sale", [](std::string n) { return LinePainter::worker(P::BERRY, std::move(n)); }},
        {"conveyor_supply", [](std::string n) { return LinePainter::conveyorBelt(P::SKY, std::move(n)); }},
        {"conveyor_sale", [](std::string n) { return LinePainter::conveyorBelt(P::HONEY, std::move(n)); }},
        {"conveyor_cell", LinePainter::conveyorCell},
        {"supply_crate", LinePainter::supplyCrate},
        {"receiver", LinePainter::receiver},
        {"sale_box", LinePainter::saleBox},
        {"bubble", LinePainter::bubble},
        {"gold_float", LinePainter::goldFloat},
        {"button_green", [](std::string n) { return UiPainter::button(P::MINT, std::move(n)); }},
        {"button_orange", [](std::string n) { return UiPainter::button(P::PUMPKIN, std::move(n)); }},
        {"button_red", [](std::string n) { return UiPainter::button(P::BERRY, std::move(n)); }},
        {"button_blue", [](std::string n) { return UiPainter::button(P::BLUEBERRY, std::move(n)); }},
        {"button_yellow", [](std::string n) { return UiPainter::button(P::HONEY, std::move(n)); }},
        {"button_brown", [](std::string n) { return UiPainter::button(P::CRUST, std::move(n)); }},
        {"button_grey", [](std::string n) { return UiPainter::button(P::mix(P::STEEL, P::CRUST, 0.2f), std::move(n)); }},
        {"popup_panel", UiPainter::popupPanel},
        {"popup_header", UiPainter::popupHeader},
        {"timer_bar_back", UiPainter::timerBarBack},
        {"timer_bar_fill", UiPainter::timerBarFill},
        {"alert", UiPainter::alert},
        {"skill_point", UiPainter::skillPoint},
        {"lock", UiPainter::lock},
        {"close_badge", UiPainter::closeBadge},
    };
    return list;
}

std::string entryName(std::string_view list, int position) { return std::string(list) + "_" + std::to_string(position); }

// A list of `count` sprites named "<list>_<position>", each from `paint(position, name)`.
template <class Paint>
std::vector<SpritePtr> paintList(std::string_view list, int count, Paint paint)
{
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(paint(i, entryName(list, i)));
    return sprites;
}

}

void SpritePainter::paintAll(jSpriteManager& store, const SpriteCounts& counts)
{
    // Every picture is painted on its own from constant inputs, so the lists are painted side by side:
    // start-up waits for the slowest list instead of all of them.
    std::vector<std::future<void>> jobs;
    auto job = [&jobs](std::vector<SpritePtr>& into, auto paint) {
        jobs.push_back(std::async(std::launch::async, [&into, paint] { into = paint(); }));
    };
    job(store.settingButtons, [] {
        return paintList("settingButtons", 2, [](int i, std::string n) { return UiPainter::settingSwitch(i == 0, std::move(n)); });
    });
    job(store.supplyBoxes, [] {
        return paintList("supplyBoxes", 2, [](int i, std::string n) { return UiPainter::supplyRow(i == 1, std::move(n)); });
    });
    job(store.moneyIcons, [] { return paintList("moneyIcons", 2, ItemIconPainter::money); });
    job(store.supplyItemIcons, [n = counts.supplyItems] { return paintList("supplyItemIcons", n, MaterialPainter::icon); });
    job(store.saleProductIcons, [n = counts.saleProducts] { return paintList("saleProductIcons", n, DoughPainter::icon); });
    job(store.tableGauges, [] {
        return paintList("tableGauges", 2, [](int i, std::string n) { return UiPainter::tableGauge(i == 1, std::move(n)); });
    });
    job(store.recycleItemIcons, [n = counts.recycleKinds] { return paintList("recycleItemIcons", n, ItemIconPainter::recycle); });
    job(store.exchangeItemIcons, [n = counts.exchanges] { return paintList("exchangeItemIcons", n, ItemIconPainter::exchange); });
    job(store.fundItemIcons, [n = counts.funds] { return paintList("fundItemIcons", n, ItemIconPainter::fund); });
    job(store.interiorTiles, [n = counts.tiles] { return paintList("interiorTiles", n, InteriorPainter::tile); });
    job(store.interiorTables, [n = counts.tableStyles] { return paintList("interiorTables", n, InteriorPainter::table); });
    job(store.factoryRoundIcons, [n = counts.supplyItems] { return paintList("factoryRoundIcons", n, FactoryPainter::roundIcon); });
    job(store.factoryThumbNails, [n = counts.supplyItems] { return paintList("factoryThumbNails", n, FactoryPainter::thumbnail); });
    const auto& named = pictures();
    std::vector<SpritePtr> namedSprites(named.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        jobs.push_back(std::async(std::launch::async, [&named, &namedSprites, i] {
            namedSprites[i] = named[i].second(named[i].first);
        }));
    for (auto& running : jobs)
        running.get();
    for (std::size_t i = 0; i < named.size(); ++i)
        store.namedSprites[named[i].first] = std::move(namedSprites[i]);
}

SpritePtr SpritePainter::paint(std::string_view name)
{
    for (const auto& [known, painter] : pictures())
        if (known == name)
            return painter(known);
    return nullptr;
}

const std::vector<std::string>& SpritePainter::pictureNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& entry : pictures())
            all.push_back(entry.first);
        return all;
    }();
    return names;
}

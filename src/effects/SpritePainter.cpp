/*
 * Paints the game's sprites on several threads, once per process, and hands out the result.
 * startPainting launches a background task that loads the cache file or, failing that, runs
 * paintAll and tries to save. paintAll turns each sprite into a job bound to its slot and lets a
 * few workers empty the queue. painted and picture wait for that task through a shared future,
 * while paint bypasses it and makes a fresh picture on the caller's thread. The named pictures
 * come from one table, which also sets the order of pictureNames.
 */
#include "effects/SpritePainter.h"

#include "effects/BakeryPalette.h"
#include "effects/CurrencyPainter.h"
#include "effects/DoughPainter.h"
#include "effects/FactoryPainter.h"
#include "effects/InteriorPainter.h"
#include "effects/ItemIconPainter.h"
#include "effects/LinePainter.h"
#include "effects/MaterialPainter.h"
#include "effects/PetPainter.h"
#include "effects/SpriteCache.h"
#include "effects/StoryPainter.h"
#include "effects/UiPainter.h"
#include "effects/jSpriteManager.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using P = BakeryPalette;
using Painter = std::function<SpritePtr(std::string)>;

// The named pictures followed by the frames of the pets' clips on the factory floor.
std::vector<std::pair<std::string, Painter>> withPetFrames(std::vector<std::pair<std::string, Painter>> list)
{
    // Each entry keeps a reference to its frame, so the list frames() returns has to stay in place
    // as long as this table does. The name argument goes unused, since the frame already carries
    // its name.
    for (const PetPainter::Frame& frame : PetPainter::frames())
        list.emplace_back(frame.name, [&frame](std::string) { return PetPainter::paint(frame); });
    return list;
}

const std::vector<std::pair<std::string, Painter>>& pictures()
{
    // Built once, on the first call, even when several threads arrive together. Names must be
    // unique: paintAll uses them as map keys, where a later entry would replace an earlier one,
    // while paint stops at the first match.
    static const std::vector<std::pair<std::string, Painter>> list = withPetFrames({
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
        {"sale_hatch", LinePainter::saleHatch},
        {"sale_box", LinePainter::saleBox},
        {"bubble", LinePainter::bubble},
        {"gold_float", LinePainter::goldFloat},
        {"button_green", [](std::string n) { return UiPainter::button(P::MINT, std::move(n)); }},
        {"button_orange", [](std::string n) { return UiPainter::button(P::PUMPKIN, std::move(n)); }},
        {"button_red", [](std::string n) { return UiPainter::button(P::BERRY, std::move(n)); }},
        {"button_blue", [](std::string n) { return UiPainter::button(P::BLUEBERRY, std::move(n)); }},
        {"button_yellow", [](std::string n) { return UiPainter::button(P::HONEY, std::move(n)); }},
        {"button_brown", [](std::string n) { return UiPainter::button(P::CRUST, std::move(n)); }},
        {"button_grey",
         [](std::string n) { return UiPainter::button(P::mix(P::STEEL, P::CRUST, 0.2f), std::move(n)); }},
        {"popup_panel", UiPainter::popupPanel},
        {"tab_idle", [](std::string n) { return UiPainter::tab(false, std::move(n)); }},
        {"tab_open", [](std::string n) { return UiPainter::tab(true, std::move(n)); }},
        {"tab_bar", UiPainter::tabBar},
        {"popup_header", UiPainter::popupHeader},
        {"timer_bar_back", UiPainter::timerBarBack},
        {"timer_bar_fill", UiPainter::timerBarFill},
        {"alert", UiPainter::alert},
        {"skill_point", CurrencyPainter::skillPoint},
        {"lock", UiPainter::lock},
        {"close_badge", UiPainter::closeBadge},
        {"portrait_zev", StoryPainter::zev},
        {"portrait_moko", StoryPainter::moko},
        {"story_book", StoryPainter::book},
    });
    return list;
}

std::string entryName(std::string_view list, int position)
{
    return std::string(list) + "_" + std::to_string(position);
}

// One picture to paint and the slot it goes to; slots are sized before any painting starts.
struct Job {
    SpritePtr* into;
    std::function<SpritePtr()> paint;
};

// Queues `count` sprites named "<list>_<position>", each from `paint(position, name)`, for the slots of `into`.
template <class Paint>
void addList(std::vector<Job>& jobs, std::vector<SpritePtr>& into, std::string_view list, int count, Paint paint)
{
    // Jobs keep the addresses of these slots, so the vector must not be resized again until runAll
    // returns. A negative count leaves an empty list and queues nothing.
    into.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    for (int i = 0; i < count; ++i)
        jobs.push_back(
            {&into[static_cast<std::size_t>(i)], [paint, i, name = entryName(list, i)] { return paint(i, name); }});
}

// Every picture is painted on its own from constant inputs, so they are shared out one at a time
// among a few workers: start-up waits for about the total divided by the workers, not for the
// longest list (the thumbnails alone took as long as all the rest).
void runAll(std::vector<Job>& jobs)
{
    // Each increment hands one index to one worker, and every job has its own slot, so the results
    // need no lock. A worker stops at the first index past the end.
    std::atomic<std::size_t> next{0};
    auto work = [&jobs, &next] {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            *jobs[i].into = jobs[i].paint();
    };
    // hardware_concurrency may report 0, which becomes 1. The calling thread is one of the
    // workers: with 16 hardware threads the count is 8, so seven are started and the caller is the
    // eighth.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::future<void>> running;
    for (unsigned w = 1; w < workers; ++w)
        running.push_back(std::async(std::launch::async, work));
    work();
    // get waits for the worker and passes on an exception a painter threw.
    for (auto& worker : running)
        worker.get();
}

// Guards the setting and copying of g_painted, not the painting itself; waiting for the result
// while holding it would block the other callers.
std::mutex g_paintedMutex;
std::shared_future<std::shared_ptr<const jSpriteManager>> g_painted;

}

void SpritePainter::paintAll(jSpriteManager& store, const SpriteCounts& counts)
{
    std::vector<Job> jobs;
    // The slowest pictures first, so no worker is left holding a long one at the end.
    addList(jobs, store.factoryThumbNails, "factoryThumbNails", counts.supplyItems, FactoryPainter::thumbnail);
    addList(jobs, store.factoryRoundIcons, "factoryRoundIcons", counts.supplyItems, FactoryPainter::roundIcon);
    addList(jobs, store.recycleItemIcons, "recycleItemIcons", counts.recycleKinds, ItemIconPainter::recycle);
    addList(jobs, store.saleProductIcons, "saleProductIcons", counts.saleProducts, DoughPainter::icon);
    // What a position means differs per list: here 0 is the switched-on setting, while in
    // supplyBoxes 1 is the locked row and in tableGauges 1 is the gauge at its maximum.
    addList(jobs, store.settingButtons, "settingButtons", 2,
            [](int i, std::string n) { return UiPainter::settingSwitch(i == 0, std::move(n)); });
    addList(jobs, store.supplyBoxes, "supplyBoxes", 2,
            [](int i, std::string n) { return UiPainter::supplyRow(i == 1, std::move(n)); });
    addList(jobs, store.moneyIcons, "moneyIcons", 2, CurrencyPainter::money);
    addList(jobs, store.supplyItemIcons, "supplyItemIcons", counts.supplyItems, MaterialPainter::icon);
    addList(jobs, store.tableGauges, "tableGauges", 2,
            [](int i, std::string n) { return UiPainter::tableGauge(i == 1, std::move(n)); });
    addList(jobs, store.exchangeItemIcons, "exchangeItemIcons", counts.exchanges, ItemIconPainter::exchange);
    addList(jobs, store.fundItemIcons, "fundItemIcons", counts.funds, ItemIconPainter::fund);
    addList(jobs, store.interiorTiles, "interiorTiles", counts.tiles, InteriorPainter::tile);
    addList(jobs, store.interiorTables, "interiorTables", counts.tableStyles, InteriorPainter::table);
    const auto& named = pictures();
    // Workers write to this plain vector, because inserting into the store's map from several
    // threads would be a data race. The map is filled afterwards on the calling thread.
    std::vector<SpritePtr> namedSprites(named.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        jobs.push_back({&namedSprites[i], [&entry = named[i]] { return entry.second(entry.first); }});
    runAll(jobs);
    for (std::size_t i = 0; i < named.size(); ++i)
        store.namedSprites[named[i].first] = std::move(namedSprites[i]);
}

// Only the first call counts, and so does its path. painted() calls this without one, so a launch
// that wants the cache has to call startPainting with its file before anything asks for a sprite.
void SpritePainter::startPainting(const std::filesystem::path& cacheFile)
{
    std::lock_guard lock(g_paintedMutex);
    if (g_painted.valid())
        return;
    g_painted = std::async(std::launch::async, [cacheFile] {
                    auto store = std::make_shared<jSpriteManager>();
                    const std::string key = SpriteCache::buildKey();
                    if (cacheFile.empty() || !SpriteCache::load(*store, cacheFile, key)) {
                        paintAll(*store);
                        // Read back from the file it was kept in, the painting costs memory only where it
                        // is drawn, as on every later launch.
                        auto kept = std::make_shared<jSpriteManager>();
                        // `kept` is a second store, so when saving or reading back fails, the
                        // fresh painting in `store` is still there to return.
                        if (!cacheFile.empty() && SpriteCache::save(*store, cacheFile, key) &&
                            SpriteCache::load(*kept, cacheFile, key))
                            store = std::move(kept);
                    }
                    return std::shared_ptr<const jSpriteManager>(std::move(store));
                }).share();
}

// The future is copied under the lock and waited for outside it. The reference stays valid because
// g_painted holds the store until the process ends. If the painting threw, every call throws that
// exception again. A painter must not call this or picture(): the painting would wait for itself.
const jSpriteManager& SpritePainter::painted()
{
    startPainting();
    std::shared_future<std::shared_ptr<const jSpriteManager>> painting;
    {
        std::lock_guard lock(g_paintedMutex);
        painting = g_painted;
    }
    return *painting.get();
}

// Searches the table of named pictures only, so a list entry such as "tableGauges_0" gives null.
SpritePtr SpritePainter::paint(std::string_view name)
{
    for (const auto& [known, painter] : pictures())
        if (known == name)
            return painter(known);
    return nullptr;
}

SpritePtr SpritePainter::picture(std::string_view name)
{
    const auto& named = painted().namedSprites;
    auto found = named.find(name);
    return found != named.end() ? found->second : nullptr;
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

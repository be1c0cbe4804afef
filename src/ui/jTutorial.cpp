/*
 * Runs the guided lessons one at a time, from a saved list of lessons asked for. startTutorial
 * adds to the list, and startAskedLesson begins the first one still to be done, once lessons are
 * open, none is running and no popup holds them back. Steps come from the STEPS table and are
 * played by playStep; a step goes on through the next button or through playHookStep, when the
 * feature it points at is used. IS_TUTORIAL and TUTORIAL_INDEX are the shared state that tells
 * which step is current. Finishing and skipping both end in completeTutorial, which lets the next
 * lesson or the waiting popups through.
 */
#include "ui/jTutorial.h"

#include "core/SceneRefs.h"
#include "core/jUserDefine.h"
#include "data/XmlParser.h"
#include "data/jUserData.h"
#include "engine/Dimmer.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/HudLayout.h"
#include "ui/jPopupEntry.h"
#include "ui/jSoundManager.h"
#include "ui/jUIManager.h"

#include <algorithm>

namespace {
using SceneRefs::setShown;
// Positions are measured from the screen's centre, so the 720 by 1280 layout runs from -360 to 360
// across and from -640 to 640 upwards.
constexpr float HALF_WIDTH = 360.0f;
constexpr float HALF_HEIGHT = 640.0f;
constexpr float LAYOUT_HEIGHT = 1280.0f;
constexpr float BOX_LOW = -240.0f;
constexpr float BOX_HIGH = -140.0f;
// Where the text box stands while the line-1 upgrade button, lower in our popup, is the hole.
constexpr float BOX_UNDER_POPUP_ROW = -420.0f;
// A popup's manager may close its inner panel first and the popup on the next call.
constexpr int CLOSE_PASSES = 3;

// Which screen edge a height is measured from: a taller screen moves the HUD's controls with their edge.
constexpr int TOP = 1;
constexpr int MIDDLE = 0;
constexpr int BOTTOM = -1;

// What a step does with the pointer, the finger and the hole.
enum class Mark { Keep, Point, Unpoint, Hole, Clear };
// How a step goes on: a tap on next, or the feature it points at starting the following step.
enum class Then { Next, Hook };

// A point for the finger or pointer, with y as it stands in the 1280-high layout; playStep passes
// it through edgeY before use.
struct Spot {
    float x = 0.0f;
    float y = 0.0f;
    int edge = MIDDLE;
};

// x and y are the top left corner; the hole reaches right by width and down by height. A hole at y
// 86 with height 70 ends at y 16.
struct Hole {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int edge = MIDDLE;
};

// One row of the lesson script. The code is the lesson times 100 plus the step counted from 1, and
// codes within a lesson must run without a gap, since the next step is found by adding 1.
struct Step {
    int32_t code;
    // Position of the step's text in the lesson's own script, counted from 0.
    int entry;
    float boxY;
    // Seconds before the text appears; until they pass, the previous step remains the current one.
    float waitBefore;
    // Hides the box and closes the table upgrade popup before the wait.
    bool closesPopup;
    // Seconds between the text and a new pointer or hole. Taking old marks away does not wait for
    // it.
    float waitMark;
    Mark mark;
    Spot spot;
    Hole hole;
    // Seconds the text stands before the next button appears; the Hook rows have 0 here.
    float waitAfter;
    Then then;
};

// The things the steps point at, in this game's layout (see the tutorial test for the control under each hole).
constexpr Spot SUPPLY_CONVEYOR{-308, 260, TOP};
constexpr Spot SUPPLY_STAFF{-222, 146, TOP};
constexpr Spot PRODUCT_STAFF{-142, 186, TOP};
constexpr Spot SALE_STAFF{222, 146, TOP};
constexpr Spot SALE_CONVEYOR{308, 220, TOP};
// A spot that goes with a hole is the hole's centre: this hole spans -95 to 95 across and 16 to 86
// upwards, which centres on 0, 51. Move the two together.
constexpr Spot TABLE_UPGRADE_BUTTON{0, 51, TOP};
constexpr Hole TABLE_UPGRADE_HOLE{-95, 86, 190, 70, TOP};
constexpr Spot LINE_1_BUTTON{206, -153, MIDDLE};
constexpr Hole LINE_1_HOLE{101, -98, 210, 110, MIDDLE};
constexpr Spot LEVEL_BADGE{-300, 585, TOP};
constexpr Hole LEVEL_BADGE_HOLE{-356, 633, 112, 96, TOP};
// The HUD's row of buttons, on the bottom edge.
constexpr Spot rowSpot(Vec2 button) { return {button.x, button.y, BOTTOM}; }
constexpr Hole rowHole(Vec2 button)
{
    // The hole is a square centred on the button. With a half of 50, a button at 100, -400 gets a
    // hole whose corner is 50, -350 and whose sides are 100.
    constexpr float half = HudLayout::BUTTON_SIZE * 0.5f + HudLayout::HOLE_MARGIN;
    return {static_cast<int>(button.x - half), static_cast<int>(button.y + half), static_cast<int>(half * 2),
            static_cast<int>(half * 2), BOTTOM};
}
constexpr Spot RECYCLE_BUTTON = rowSpot(HudLayout::RECYCLE);
constexpr Hole RECYCLE_HOLE = rowHole(HudLayout::RECYCLE);
constexpr Spot FUND_BUTTON = rowSpot(HudLayout::FUND);
constexpr Hole FUND_HOLE = rowHole(HudLayout::FUND);
constexpr Spot MISSION_1_BUTTON = rowSpot(HudLayout::MISSION_1);
constexpr Spot MISSION_2_BUTTON = rowSpot(HudLayout::MISSION_2);
constexpr Spot INFRA_TAB{90, -565, BOTTOM};
constexpr Hole INFRA_TAB_HOLE{2, -502, 176, 126, BOTTOM};
constexpr Spot FACTORY_BUTTON = rowSpot(HudLayout::SUPPLY_FACTORY);
constexpr Hole FACTORY_HOLE = rowHole(HudLayout::SUPPLY_FACTORY);

constexpr Spot NO_SPOT{};
constexpr Hole NO_HOLE{};

// clang-format off
constexpr Step STEPS[] = {
    // code entry box      before popup  mark wait  mark           spot                  hole               after then
    {101,  0, BOX_LOW,  3, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {102,  1, BOX_LOW,  0, false, 0, Mark::Point,   SUPPLY_CONVEYOR,      NO_HOLE,            2, Then::Next},
    {103,  2, BOX_LOW,  0, false, 0, Mark::Point,   SUPPLY_STAFF,         NO_HOLE,            2, Then::Next},
    {104,  3, BOX_LOW,  0, false, 0, Mark::Point,   PRODUCT_STAFF,        NO_HOLE,            2, Then::Next},
    {105,  4, BOX_LOW,  0, false, 0, Mark::Point,   SALE_STAFF,           NO_HOLE,            2, Then::Next},
    {106,  5, BOX_LOW,  0, false, 0, Mark::Point,   SALE_CONVEYOR,        NO_HOLE,            2, Then::Next},
    {107,  6, BOX_LOW,  0, false, 0, Mark::Unpoint, NO_SPOT,              NO_HOLE,            2, Then::Next},
    {108,  7, BOX_LOW,  0, false, 0, Mark::Hole,    TABLE_UPGRADE_BUTTON, TABLE_UPGRADE_HOLE, 0, Then::Hook},
    {109,  8, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {110,  9, BOX_UNDER_POPUP_ROW, 0, false, 1, Mark::Hole, LINE_1_BUTTON, LINE_1_HOLE,       0, Then::Hook},
    {111, 10, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {112, 11, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {113, 12, BOX_LOW,  1, true,  0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {201,  0, BOX_HIGH, 2, false, 1, Mark::Hole,    LEVEL_BADGE,          LEVEL_BADGE_HOLE,   0, Then::Hook},
    {202,  1, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {301,  0, BOX_HIGH, 2, false, 1, Mark::Hole,    RECYCLE_BUTTON,       RECYCLE_HOLE,       0, Then::Hook},
    {302,  1, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {303,  2, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {304,  3, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {401,  0, BOX_HIGH, 2, false, 1, Mark::Hole,    FUND_BUTTON,          FUND_HOLE,          0, Then::Hook},
    {402,  1, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {403,  2, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {501,  0, BOX_HIGH, 2, false, 0, Mark::Point,   MISSION_1_BUTTON,     NO_HOLE,            2, Then::Next},
    {502,  1, BOX_LOW,  0, false, 0, Mark::Unpoint, NO_SPOT,              NO_HOLE,            2, Then::Next},
    {601,  0, BOX_HIGH, 2, false, 0, Mark::Point,   MISSION_2_BUTTON,     NO_HOLE,            2, Then::Next},
    {701,  0, BOX_HIGH, 2, false, 1, Mark::Hole,    INFRA_TAB,            INFRA_TAB_HOLE,     0, Then::Hook},
    {702,  1, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {801,  0, BOX_HIGH, 2, false, 1, Mark::Hole,    FACTORY_BUTTON,       FACTORY_HOLE,       0, Then::Hook},
    {802,  1, BOX_LOW,  0, false, 0, Mark::Clear,   NO_SPOT,              NO_HOLE,            2, Then::Next},
    {803,  2, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {901,  0, BOX_HIGH, 2, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {902,  1, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {903,  2, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
    {904,  3, BOX_LOW,  0, false, 0, Mark::Keep,    NO_SPOT,              NO_HOLE,            2, Then::Next},
};
// clang-format on

const Step* findStep(int32_t code)
{
    // Null for an unknown code, which is also how clickedButton_Next learns that a lesson has no
    // further step.
    const auto* found =
        std::find_if(std::begin(STEPS), std::end(STEPS), [code](const Step& s) { return s.code == code; });
    return found == std::end(STEPS) ? nullptr : found;
}

bool ownsPet() { return jUserDefine::PET_CAT || jUserDefine::PET_DOG || jUserDefine::PET_HEDGEHOG; }

// Sizes a panel and keeps it against its corner: `right`/`up` say which corner of the overlay it hangs from.
void placePanel(GameObject* panel, float width, float height, bool right, bool up, float halfHeight)
{
    if (!panel)
        return;
    // A hole that reaches past the screen's edge would give a negative size, so that panel shrinks
    // to nothing.
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    panel->setSize({width, height});
    // The position is the panel's centre: a width of 100 hung on the right stands at 360 - 50 =
    // 310, on the left at -310.
    const float x = right ? HALF_WIDTH - width * 0.5f : -HALF_WIDTH + width * 0.5f;
    const float y = up ? halfHeight - height * 0.5f : -halfHeight + height * 0.5f;
    panel->setLocalPosition({x, y});
}
}

// True only when this very lesson began during the call. False covers a bad index, a lesson
// already done and one that was merely put in line, so a caller can't take it for a refusal.
bool jTutorial::startTutorial(int32_t index)
{
    if (index < 1 || index > TUTORIAL_COUNT)
        return false;
    jUserData* userData = jUserData::instance();
    if (userData->getTutorialComplete(index))
        return false;
    if (index == 7 && ownsPet()) {
        // The pet lesson has nothing to teach a player who already has one.
        userData->setTutorialComplete(index);
        forgetAsked(index);
        return false;
    }
    std::vector<int32_t>& asked = askedLessons();
    // A lesson asked for twice keeps its one place in the list.
    if (std::find(asked.begin(), asked.end(), index) == asked.end()) {
        // The first lesson goes before any other: the others build on it.
        asked.insert(index == 1 ? asked.begin() : asked.end(), index);
        userData->setTutorialsAsked(asked);
    }
    // The front of the list may be another lesson; that one then begins and the answer here is
    // false.
    return startAskedLesson() == index;
}

void jTutorial::openLessons()
{
    lessonsOpen_ = true;
    // Called for its loading: from here on isLessonPending can count the saved lessons.
    askedLessons();
}

bool jTutorial::isLessonPending() const
{
    // Being const, this can't load the list, so until it is loaded only a running lesson counts as
    // pending.
    return jUserDefine::IS_TUTORIAL || (askedLoaded_ && !askedLessons_.empty());
}

// Runs the callback within this call when no lesson is pending, otherwise keeps it for a later
// update. Whatever it captures must live until then.
void jTutorial::whenLessonsDone(std::function<void()> show)
{
    if (isLessonPending())
        waitingPopups_.push_back(std::move(show));
    else
        show();
}

void jTutorial::update()
{
    if (jUserDefine::IS_TUTORIAL)
        return;
    // Tried again each frame, because startAskedLesson gives up while a popup of the HoldsLessons
    // kind is open.
    if (lessonsOpen_ && askedLoaded_ && !askedLessons_.empty())
        startAskedLesson();
    else if (!isLessonPending())
        showWaitingPopups();
}

void jTutorial::showWaitingPopups()
{
    if (waitingPopups_.empty())
        return;
    // A popup shown here may ask for a lesson; the rest wait for that one in turn.
    std::vector<std::function<void()>> waiting = std::move(waitingPopups_);
    // A moved-from vector has no promised content, so it is emptied before callbacks can add to it
    // again.
    waitingPopups_.clear();
    for (std::size_t position = 0; position < waiting.size(); ++position) {
        if (isLessonPending()) {
            // The popups not yet shown go back in their order, behind any that were added while
            // this loop ran.
            waitingPopups_.insert(waitingPopups_.end(), std::make_move_iterator(waiting.begin() + position),
                                  std::make_move_iterator(waiting.end()));
            return;
        }
        waiting[position]();
    }
}

// Gives the index of the lesson it began, or 0 when none could begin.
int32_t jTutorial::startAskedLesson()
{
    if (!lessonsOpen_ || jUserDefine::IS_TUTORIAL || popupHoldsLessons())
        return 0;
    std::vector<int32_t>& asked = askedLessons();
    jUserData* userData = jUserData::instance();
    while (!asked.empty()) {
        // Taken by value, since forgetAsked erases the front element. That erasing also moves the
        // loop on, because asked is the same list.
        const int32_t index = asked.front();
        if (index < 1 || index > TUTORIAL_COUNT || userData->getTutorialComplete(index)) {
            forgetAsked(index);
            continue;
        }
        if (index == 7 && ownsPet()) {
            userData->setTutorialComplete(index);
            forgetAsked(index);
            continue;
        }
        // The lesson stays in the list while it runs; completeTutorial takes it out.
        closeAllPopups();
        beginTutorial(index);
        return index;
    }
    return 0;
}

void jTutorial::beginTutorial(int32_t index)
{
    // Half of the extra height, as the layout is centred: a height of 1560 gives (1560 - 1280) / 2
    // = 140. Without a uiManager it is 0.
    heightOffset = ((uiManager ? uiManager->newHeight : LAYOUT_HEIGHT) - LAYOUT_HEIGHT) * 0.5f;
    Log::info(Format::format("heightOffset : {0}", heightOffset));
    tutorialData = XmlParser::read<TutorialData>(Format::format(SCRIPT_PATH, index));

    // Clears what the last lesson left behind: completeTutorial hides the parent object but not
    // the finger or the pointer under it.
    setShown(object_Tutorial, true);
    hideTutorialFinger();
    hideTutorialPoint();
    hideTutorialMent();
    closeHole();
    availableNext = false;
    tutorialIndex = index;
    jUserDefine::IS_TUTORIAL = true;
    // No step has the code 0, so playHookStep can start nothing until the first step has set its
    // own code.
    jUserDefine::TUTORIAL_INDEX = 0;
    // Lesson 3 starts at code 301.
    startStep(index * 100 + 1);
}

const std::vector<jPopupEntry*>& jTutorial::popups()
{
    // Every popup is built with the scene, before the first lesson can start.
    if (!popupsGathered_) {
        // Gathered once and kept as plain pointers, so the list does not notice entries added or
        // destroyed later.
        scene().root().getComponentsInChildren<jPopupEntry>(popups_, true);
        popupsGathered_ = true;
    }
    return popups_;
}

bool jTutorial::popupHoldsLessons()
{
    const auto& entries = popups();
    return std::any_of(entries.begin(), entries.end(), [](const jPopupEntry* entry) {
        return entry->kind == jPopupEntry::Kind::HoldsLessons && entry->isOpen();
    });
}

void jTutorial::closeAllPopups()
{
    const auto& entries = popups();
    for (int pass = 0; pass < CLOSE_PASSES; ++pass) {
        // A pass that finds nothing open ends the work early; the fixed number of passes keeps a
        // popup that stays open from looping forever.
        bool closedAny = false;
        // Inner panels stand after their popup, so they close first and the manager then closes its popup.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if ((*entry)->kind == jPopupEntry::Kind::Closable && (*entry)->isOpen()) {
                (*entry)->closePopup();
                closedAny = true;
            }
        if (!closedAny)
            return;
    }
}

std::vector<int32_t>& jTutorial::askedLessons()
{
    // Loaded from the user data on first use. After that this copy is the one read, so a change to
    // it must be written back with setTutorialsAsked.
    if (!askedLoaded_) {
        askedLessons_ = jUserData::instance()->getTutorialsAsked();
        askedLoaded_ = true;
    }
    return askedLessons_;
}

void jTutorial::forgetAsked(int32_t index)
{
    std::vector<int32_t>& asked = askedLessons();
    const auto found = std::find(asked.begin(), asked.end(), index);
    // A lesson that was not in the list causes no write.
    if (found == asked.end())
        return;
    asked.erase(found);
    jUserData::instance()->setTutorialsAsked(asked);
}

void jTutorial::completeTutorial(int32_t index)
{
    // Whatever step was still waiting has nothing left to show.
    stopAllSequences();
    availableNext = false;
    hideTutorialMent();
    hideTutorialTouchSpace();
    setShown(object_Tutorial, false);
    jUserDefine::IS_TUTORIAL = false;
    // A skipped lesson passes here too, so it counts as done and is not offered again.
    jUserData::instance()->setTutorialComplete(index);
    forgetAsked(index);
}

void jTutorial::clickedButton_Next()
{
    if (!availableNext)
        return;
    // Cleared before the next step starts, so a quick second tap can't start it twice.
    availableNext = false;
    hideNextButton();
    jSoundManager::playSFX("button");
    const int32_t code = jUserDefine::TUTORIAL_INDEX;
    const Step* step = findStep(code);
    if (!step || step->then != Then::Next)
        return;
    // After 101 comes 102; after 113 there is no 114, so lesson 1 is complete.
    if (findStep(code + 1))
        startStep(code + 1);
    else
        completeTutorial(tutorialIndex);
}

void jTutorial::clickedButton_Skip()
{
    if (!jUserDefine::IS_TUTORIAL)
        return;
    jSoundManager::playSFX("button");
    Log::info(Format::format("tutorial {0} skipped", tutorialIndex));
    completeTutorial(tutorialIndex);
}

void jTutorial::hideTableUpgradePopup()
{
    if (closeTableUpgradePopup)
        closeTableUpgradePopup();
}

void jTutorial::playHookStep(int32_t code)
{
    // The step before it must be the one waiting, so a second event in the same state starts nothing.
    const Step* waiting = findStep(code - 1);
    // Code 109 starts only while 108 is current and is a Hook step. An event from ordinary play,
    // or one that comes during another step, is ignored.
    if (jUserDefine::IS_TUTORIAL && jUserDefine::TUTORIAL_INDEX == code - 1 && waiting && waiting->then == Then::Hook)
        startStep(code);
}

void jTutorial::startStep(int32_t code) { startSequence(playStep(code)); }

Sequence jTutorial::playStep(int32_t code)
{
    const Step* step = findStep(code);
    if (!step)
        co_return;
    // Step 113 uses this: box and popup go first, and its text appears after a wait of 1 second.
    if (step->closesPopup) {
        hideTutorialMent();
        hideTableUpgradePopup();
    }
    if (step->waitBefore > 0.0f)
        co_await waitSeconds(step->waitBefore);
    // Set after the first wait and before the text. Steps that follow a Hook step have no
    // waitBefore, so the current code moves on without a timed wait and a repeated event no longer
    // matches.
    jUserDefine::TUTORIAL_INDEX = code;
    showTutorialMent(ment(step->entry), step->boxY);
    // Old marks go together with the new text; with Keep they stay as the step before left them.
    if (step->mark == Mark::Clear) {
        closeHole();
        hideTutorialPoint();
        hideTutorialFinger();
    } else if (step->mark == Mark::Unpoint) {
        hideTutorialPoint();
    }
    if (step->waitMark > 0.0f)
        co_await waitSeconds(step->waitMark);
    const Vec2 spot{step->spot.x, edgeY(step->spot.y, step->spot.edge)};
    if (step->mark == Mark::Point)
        showTutorialPoint(spot);
    if (step->mark == Mark::Hole) {
        const Hole& hole = step->hole;
        showTutorialTouchSpace(hole.x, static_cast<int>(edgeY(static_cast<float>(hole.y), hole.edge)), hole.width,
                               hole.height);
        // The finger appears together with a hole, while a Point step shows the pointer alone.
        showTutorialFinger(spot);
        showTutorialPoint(spot);
    }
    if (step->waitAfter > 0.0f)
        co_await waitSeconds(step->waitAfter);
    // A Hook step shows no next button, so its sequence ends here and the feature must call
    // playHookStep to go on.
    if (step->then == Then::Next)
        showNextButton();
}

const std::string& jTutorial::ment(int entry) const
{
    // Static, so the returned reference stays valid; an entry beyond the script gives an empty
    // text rather than a bad read.
    static const std::string none;
    const auto position = static_cast<std::size_t>(entry);
    return position < tutorialData.size() ? tutorialData[position].ment : none;
}

void jTutorial::showTutorialMent(const std::string& ment, float boxPosition)
{
    // The button stays away while the new text is fresh, until playStep brings it back after
    // waitAfter.
    hideNextButton();
    if (text_Ment)
        text_Ment->setText(ment);
    if (object_Ment) {
        object_Ment->setLocalPosition({0.0f, boxPosition});
        object_Ment->setActive(true);
    }
}

void jTutorial::hideTutorialMent() { setShown(object_Ment, false); }

void jTutorial::showNextButton()
{
    // The flag and the button go on together; a tap that arrives while the flag is off is dropped
    // by clickedButton_Next.
    availableNext = true;
    setShown(object_Next, true);
}

void jTutorial::hideNextButton() { setShown(object_Next, false); }

void jTutorial::showTutorialPoint(Vec2 newPosition)
{
    if (!object_Point)
        return;
    object_Point->setLocalPosition(newPosition);
    object_Point->setActive(true);
}

void jTutorial::hideTutorialPoint() { setShown(object_Point, false); }

void jTutorial::showTutorialFinger(Vec2 newPosition)
{
    if (!object_Finger)
        return;
    object_Finger->setLocalPosition(newPosition);
    object_Finger->setActive(true);
}

void jTutorial::hideTutorialFinger() { setShown(object_Finger, false); }

void jTutorial::showTutorialTouchSpace(int x, int y, int width, int height)
{
    // Set by beginTutorial, so it must have run first for the panels to reach the edges of a
    // taller screen.
    const float hO = heightOffset;
    const float half = HALF_HEIGHT + hO;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);
    // Four panels circle the hole, each hung from its own corner, so together they cover all but
    // the hole. For x -95, y 86, width 190, height 70 and no offset, the first is 455 by 554 and
    // covers the part above the hole. The second, 265 by 624, lies to its right, the third, 455 by
    // 656, below it, and the fourth, 265 by 726, to its left.
    placePanel(rect_Space[0], fx + fw + HALF_WIDTH, hO + HALF_HEIGHT - fy, false, true, half);
    placePanel(rect_Space[1], HALF_WIDTH - fx - fw, hO + HALF_HEIGHT - fy + fh, true, true, half);
    placePanel(rect_Space[2], HALF_WIDTH - fx, hO + HALF_HEIGHT + fy - fh, true, false, half);
    placePanel(rect_Space[3], fx + HALF_WIDTH, hO + HALF_HEIGHT + fy, false, false, half);
    if (image_Shade) {
        image_Shade->gameObject().setSize({HALF_WIDTH * 2.0f, half * 2.0f});
        // The same rectangle the panels leave open, given by its edges, so what is seen and what
        // the panels leave free agree.
        image_Shade->setHole(Rect::fromEdges(fx, fy - fh, fx + fw, fy));
    }
    setShown(object_Space, true);
}

void jTutorial::hideTutorialTouchSpace() { setShown(object_Space, false); }

/*
 * Turns wallet, level and pet events into text, sound and animation on the HUD, and fits the game
 * and HUD areas to the screen. The handlers subscribed in awake react to changes only, so initUI
 * pushes the first values once the save is loaded. Layout goes through fitSafeArea, which measures
 * the children's gaps once and afterwards places them from those gaps, so repeated fits do not add
 * up. The intro and the help line run as sequences beside this.
 */
#include "ui/jUIManager.h"

#include "core/Numbered.h"
#include "core/jUserDefine.h"
#include "data/jUserData.h"
#include "data/jWallet.h"
#include "effects/jSpriteManager.h"
#include "engine/Animator.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "ui/jPetAnimation.h"
#include "ui/jSoundManager.h"

#include <algorithm>

const std::array<std::string, 25> jUIManager::helpMents{
    "딸기 케이크는 맛있어",
    "zev은 누구일까?",
    "부스터는 효과가 좋지",
    "아름다운 반죽이야",
    "새로운 반죽이 필요해",
    "좋은 반죽을 만들어야 해",
    "잠긴 영역을 오픈하려면\n공급재료가 필요해",
    "반죽 판매가격을 높이려면\n생산에 가봐",
    "재활용품은 버프로\n바꿀 수 있어",
    "재활용품은 골드로\n바꿀 수 있어",
    "재활용품은 경험치로\n바꿀 수 있어",
    "재활용품은 보석으로 바꿀 수 있어",
    "재활용품은 골드로 바꿀 수 있어",
    "투자는 수익률이 높을수록\n많은 시간이 필요해",
    "게임이 비활성화 돼도\n투자 시간은 가지",
    "광고를 보면 투자, 개발 시간을\n줄일 수 있어",
    "관리는 비싼 만큼 효과가 좋지",
    "스토리를 다시 보고 싶으면\n설정에 가봐",
    "공급 재료 운반량 최소단위는\n스킬로 높일 수 있어",
    "미션보상에는 보석도 있어",
    "펫을 분양하면 분위기가 좋아질 거야",
    "펫이 꽤 많이 도움 될 것 같아",
    "공장 인테리어를 한번 바꿔볼까?",
    "인테리어를 바꾸면 어떤 효과가 있을까?",
    "공장을 인수하고 작업소 업그레이드를 끝내면 파견 버튼이 생겨",
};

void jUIManager::awake()
{
    goldSubscription_ =
        jGameEvents::goldChanged.subscribe([this](const jWalletChange& change) { onGoldChanged(change); });
    gemSubscription_ = jGameEvents::gemChanged.subscribe([this](const jWalletChange& change) { onGemChanged(change); });
    expSubscription_ = jGameEvents::expChanged.subscribe([this] { refreshUserExp(); });
    levelSubscription_ = jGameEvents::levelChanged.subscribe([this](int32_t) { refreshLevel(); });
    // Only the number of the newly adopted pet arrives here; pets owned from earlier runs are
    // started by initUI.
    petSubscription_ = jGameEvents::petAdopted.subscribe([this](int32_t pet) { showPet(pet); });
    // A banner coming or going changes the safe area in play; the HUD fits itself again at once.
    Services::setScreenListener(this, [this] { fitSafeArea(); });
}

// The listener captures this, so it must be gone before the object is; a later screen change would
// otherwise call into a destroyed manager.
jUIManager::~jUIManager() { Services::clearScreenListener(this); }

// Sound and text are switched separately by the change. The number shown is the one the change
// carries, whereas onGemChanged reads the wallet again.
void jUIManager::onGoldChanged(const jWalletChange& change)
{
    if (change.useSound)
        jSoundManager::playSFX("gold");
    if (change.useRefresh)
        refreshGold(change.amount);
}

void jUIManager::onGemChanged(const jWalletChange& change)
{
    if (change.useSound)
        jSoundManager::playSFX("gem");
    if (change.useRefresh)
        refreshGem();
}

void jUIManager::initUI()
{
    jUserData* userData = jUserData::instance();
    jWallet::loadExp();
    jUserDefine::INTERIOR_TILE_INDEX = userData->getInteriorTileIndex();
    jUserDefine::INTERIOR_TABLE_INDEX = userData->getInteriorTableIndex();
    auto pets = userData->getPetPurchaseStats();
    // A stored list shorter than three counts the pets it lacks as not owned: with two entries
    // PET_HEDGEHOG becomes false.
    jUserDefine::PET_CAT = pets.size() > 0 && pets[0];
    jUserDefine::PET_DOG = pets.size() > 1 && pets[1];
    jUserDefine::PET_HEDGEHOG = pets.size() > 2 && pets[2];
    // Pets are numbered from 1, so position 0 is shown as pet 1, the cat.
    for (std::size_t position = 0; position < pets.size(); ++position)
        if (pets[position])
            showPet(static_cast<int32_t>(position) + 1);
    refreshLevel();
    refreshUserExp();
    refreshGold();
    refreshGem();
}

void jUIManager::fitSafeArea()
{
    const ScreenMetrics& screen = Services::screen();
    screenWidth = screen.safeWidth;
    screenHeight = screen.height;
    safeHeight = screen.safeHeight;
    // Sizes follow the safe area in layout units; the bars fill what is left of the screen.
    const float unitsPerPixel = ScreenMetrics::LAYOUT_WIDTH / screenWidth;
    // What the safe area leaves free is split evenly between top and bottom. At one unit per
    // pixel, a screen 1480 high with 1280 safe gives two bars of 100.
    float bar = (screenHeight - safeHeight) * unitsPerPixel * 0.5f;
    // A banner takes its strip off the bottom of the safe area, so the areas end above it.
    bannerHeight = screen.bannerHeight * unitsPerPixel;
    newHeight = safeHeight * unitsPerPixel - bannerHeight;
    // Must come before the resizing below, because the gaps are measured against the size the
    // areas have now.
    rememberAnchors();
    for (GameObject* rect : {rect_Ingame, rect_UI})
        if (rect) {
            rect->setSize({rect->size().x, newHeight});
            // Raising the centre by half the banner keeps the top edge where it was. With 1280
            // units and a banner of 112 the area is 1168 high and centred at 56: its top stays at
            // 640 and its bottom moves from -640 to -528.
            rect->setLocalPosition({rect->localPosition().x, bannerHeight * 0.5f});
        }
    placeAnchored(newHeight);
    for (GameObject* rect : {rect_Black_Top, rect_Black_Bottom})
        if (rect)
            rect->setSize({rect->size().x, bar});
}

void jUIManager::rememberAnchors()
{
    // Measured once only: a later call would read children that placeAnchored has already moved.
    // The raw pointers kept here are used at each later fit, so these children have to stay alive,
    // and children added afterwards are not placed.
    if (!anchored_.empty())
        return;
    for (GameObject* area : {rect_Ingame, rect_UI}) {
        if (!area)
            continue;
        const float half = area->size().y * 0.5f;
        for (const auto& child : area->children()) {
            const float y = child->localPosition().y;
            const float h = child->size().y * 0.5f;
            // In an area 1280 high, a child 150 high at y -565 gets a top gap of 1130 and a bottom
            // gap of 0. It does not stretch, since its half height of 75 is below 320.
            anchored_.push_back({child.get(), half - (y + h), (y - h) + half, h > half * 0.5f});
        }
    }
}

void jUIManager::placeAnchored(float areaHeight) const
{
    const float half = areaHeight * 0.5f;
    for (const Anchored& a : anchored_) {
        GameObject& o = *a.object;
        const float h = o.size().y * 0.5f;
        // The smaller gap wins, and equal gaps go to the top edge. The child with bottom gap 0 and
        // height 150 lands at -584 + 75 = -509 in an area of 1168; with the area itself raised by
        // 56 it stands at -453, which is 112 above its old -565.
        float y = a.top <= a.bottom ? half - a.top - h : -half + a.bottom + h;
        if (a.stretch) {
            // Gaps of 100 and 180 in an area of 1168 leave a height of 888. The clamp keeps the
            // height from going negative when the gaps exceed the area.
            const float height = std::max(areaHeight - a.top - a.bottom, 0.0f);
            o.setSize({o.size().x, height});
            y = half - a.top - height * 0.5f;
        }
        o.setLocalPosition({o.localPosition().x, y});
    }
}

Sequence jUIManager::hideIntro()
{
    if (!object_Intro)
        co_return;
    if (auto* animator = object_Intro->getComponent<Animator>())
        animator->playDefault();
    co_await waitSeconds(2.0f);
    // Faded out, the cover must not keep answering taps until it is destroyed.
    object_Intro->setActive(false);
    scene().destroy(object_Intro, 2.0f);
}

void jUIManager::showGuideMent() { startSequence(playShowHelpMent()); }

Sequence jUIManager::playShowHelpMent()
{
    Random& random = scene().random();
    if (text_HelpMent)
        text_HelpMent->setText(
            helpMents[static_cast<std::size_t>(random.range(0, static_cast<int>(helpMents.size())))]);
    if (object_HelpBox)
        object_HelpBox->setActive(true);
    co_await waitSeconds(10.0f);
    if (object_HelpBox)
        object_HelpBox->setActive(false);
    co_await waitSeconds(random.range(4.0f, 8.0f));
    // Each round starts the next one and then ends, so a line appears every 14 to 18 seconds.
    // Calling showGuideMent twice would run two such chains over the same box.
    startSequence(playShowHelpMent());
}

void jUIManager::showLoadError(const std::string& reason)
{
    if (text_IntroStatus)
        text_IntroStatus->setText(Format::format("<color=#C0392BFF>게임 데이터를 읽을 수 없습니다.</color>\n{0}", reason));
}

void jUIManager::refreshLevel()
{
    if (text_Level)
        text_Level->setText(Format::format("Lv.{0}", jWallet::level()));
}

void jUIManager::refreshUserExp()
{
    if (!slider_Exp)
        return;
    float max = static_cast<float>(jUserDefine::USER_EXP_MAX);
    // A maximum of zero shows an empty bar instead of dividing by zero; 30 of 40 gives 0.75.
    slider_Exp->setValue(max > 0.0f ? static_cast<float>(jUserDefine::USER_EXP_CURRENT) / max : 0.0f);
}

void jUIManager::refreshGold() { refreshGold(jWallet::gold()); }

void jUIManager::refreshGold(int64_t gold)
{
    if (text_Gold)
        text_Gold->setForms(Format::forms("{0:N0}", gold));
}

void jUIManager::refreshGem()
{
    if (text_Gem)
        text_Gem->setForms(Format::forms("{0:N0}", jWallet::gem()));
}

namespace {
// The empty fallback lets both callers keep the picture already on screen when the index has no
// sprite.
SpritePtr pick(const std::vector<SpritePtr>& list, int32_t index)
{
    return Numbered::valueOr(list, index, SpritePtr{});
}
}

void jUIManager::refreshTile()
{
    if (SpritePtr tile = pick(jSpriteManager::instance()->interiorTiles, jUserDefine::INTERIOR_TILE_INDEX);
        tile && image_Tile)
        image_Tile->setSprite(tile);
}

void jUIManager::refreshTables()
{
    SpritePtr surface = pick(jSpriteManager::instance()->interiorTables, jUserDefine::INTERIOR_TABLE_INDEX);
    if (!surface)
        return;
    for (Image* table : image_Tables)
        if (table)
            table->setSprite(surface);
}

void jUIManager::showPet(int32_t index)
{
    jPetAnimation* pet = nullptr;
    switch (index) {
    case 1: pet = petAnimation_Cat; break;
    case 2: pet = petAnimation_Dog; break;
    case 3: pet = petAnimation_HedgeHog; break;
    default: break;
    }
    // A pet adopted again (the pet package) keeps the cycle it runs.
    if (pet && !pet->isStarted())
        pet->playRandAnimation();
}

#include "scene/SceneBuilder.h"

#include "data/jDataManager.h"
#include "data/jUserData.h"
#include "effects/SpritePainter.h"
#include "effects/jSpriteManager.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Blocker.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/ShineEffect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "production/jProductManager.h"
#include "production/jProductTable.h"
#include "production/jSupplyManager.h"
#include "progression/jInfraManager.h"
#include "scene/ConveyorSceneBuilder.h"
#include "scene/CurrencyIcon.h"
#include "scene/FactoryLayout.h"
#include "scene/PetSceneBuilder.h"
#include "scene/TableSceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/BoostPopupBuilder.h"
#include "scene/popups/DialoguePopupBuilder.h"
#include "scene/popups/FundPopupBuilder.h"
#include "scene/popups/GenericPopupBuilder.h"
#include "scene/popups/InfraPopupBuilder.h"
#include "scene/popups/LevelUpPopupBuilder.h"
#include "scene/popups/MissionPopupBuilder.h"
#include "scene/popups/NewProductPopupBuilder.h"
#include "scene/popups/OfflineRewardPopupBuilder.h"
#include "scene/popups/ProductPopupBuilder.h"
#include "scene/popups/PropertyPopupBuilder.h"
#include "scene/popups/RecyclePopupBuilder.h"
#include "scene/popups/SettingPopupBuilder.h"
#include "scene/popups/ShopPopupBuilder.h"
#include "scene/popups/StatisticsPopupBuilder.h"
#include "scene/popups/StoryPopupBuilder.h"
#include "scene/popups/SupplyFactoryPopupBuilder.h"
#include "scene/popups/SupplyPopupBuilder.h"
#include "scene/popups/TablePurchasePopupBuilder.h"
#include "scene/popups/TableUpgradePopupBuilder.h"
#include "scene/popups/ToastLayerBuilder.h"
#include "scene/popups/WelcomeBackPopupBuilder.h"
#include "scene/popups/TutorialOverlayBuilder.h"
#include "shop/jShopManager.h"
#include "ui/HudLayout.h"
#include "ui/TuvoPlugin.h"
#include "ui/jSoundManager.h"
#include "ui/jTabMark.h"
#include "ui/jUIManager.h"

namespace {
using W = WidgetFactory;
constexpr float TOP = SceneBuilder::LAYOUT_HEIGHT * 0.5f;
constexpr float BOTTOM = -SceneBuilder::LAYOUT_HEIGHT * 0.5f;
constexpr float HUD_BAR_HEIGHT = HudLayout::TOP_BAR_HEIGHT;
constexpr float FLOOR_TILE_SIZE = 128.0f;
// The open tab is cream with a dark caption; the others caramel with a cream one.
constexpr Color TAB_CAPTION_OPEN = BakeryPalette::COCOA;
constexpr Color TAB_CAPTION_IDLE = BakeryPalette::CREAM;

// A short squash-and-stretch used by the tab buttons when tapped.
AnimationClip bounceClip(const std::string& name)
{
    // Only the scale is keyed, so the button keeps its place and opacity. The first and last keys
    // are both 1, which leaves the button at its normal size when the clip ends.
    AnimationClip clip(name, 0.3f);
    clip.addKey({0.0f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    clip.addKey({0.1f, std::nullopt, Vec2{1.12f, 0.9f}, std::nullopt});
    clip.addKey({0.2f, std::nullopt, Vec2{0.95f, 1.05f}, std::nullopt});
    clip.addKey({0.3f, std::nullopt, Vec2{1.0f, 1.0f}, std::nullopt});
    return clip;
}
}

void SceneBuilder::build()
{
    GameObject* managers = scene_.createRoot("GameManager");
    // Every list of rows is built from the checked tables; a start that did not check them yet does now.
    if (!jDataManager::isChecked())
        jDataManager::checkData();
    managers->addComponent<jSoundManager>();
    managers->addComponent<jUserData>();
    paintSprites(*managers->addComponent<jSpriteManager>());
    // Every feature that pays by video reaches the ad network through it.
    managers->addComponent<TuvoPlugin>();
    jGameManager* game = managers->addComponent<jGameManager>();

    GameObject* canvas = scene_.createRoot("Canvas");
    canvas->setSize({LAYOUT_WIDTH, LAYOUT_HEIGHT});
    GameObject* factory = buildGameArea(canvas);
    buildHud(canvas, *game);
    // Refused data gets no table rows: the intro only says what is wrong with it.
    if (!jDataManager::dataRefused()) {
        PetSceneBuilder::build(factory, *game->uiManager, static_cast<int>(jDataManager::tableData.size()));
        TableSceneBuilder(scene_).build(factory, *game);
    }
    fitFactoryToTables(factory, static_cast<int>(game->productTables.size()));
    ConveyorSceneBuilder(scene_).build(factory, *game);
    showInterior(*game);
    SupplyPopupBuilder::build(canvas, *game);
    ProductPopupBuilder::build(canvas, *game);
    InfraPopupBuilder::build(canvas, *game);
    ShopPopupBuilder::build(canvas, *game);
    NewProductPopupBuilder::build(canvas, *game);
    TablePurchasePopupBuilder::build(canvas, *game);
    TableUpgradePopupBuilder::build(canvas, *game);
    MissionPopupBuilder::build(canvas, *game);
    BoostPopupBuilder::build(canvas, *game);
    PropertyPopupBuilder::build(canvas, *game);
    FundPopupBuilder::build(canvas, *game);
    RecyclePopupBuilder::build(canvas, *game);
    StoryPopupBuilder::build(canvas, *game);
    SettingPopupBuilder::build(canvas, *game);
    StatisticsPopupBuilder::build(canvas, *game);
    SupplyFactoryPopupBuilder::build(canvas, *game);
    // Over the factory popup: the reward for time away is the first thing a returning player sees.
    OfflineRewardPopupBuilder::build(canvas, *game->supplyFactoryManager);
    // Over the reward, which it follows: the summary of what else ended while away.
    WelcomeBackPopupBuilder::build(canvas, *game);
    // Over every feature popup: the news of a level, shown once a lesson is through, is never hidden under the
    // popup the lesson left open.
    LevelUpPopupBuilder::build(canvas, *game);
    // Above every popup and the HUD, below the question and the toasts.
    DialoguePopupBuilder::build(canvas, *game);
    // Over everything the lessons point at; the quit question and the toasts stay above it.
    TutorialOverlayBuilder::build(canvas, *game);
    markOpenTabs(*game);
    GenericPopupBuilder::build(canvas);
    ToastLayerBuilder::build(canvas);
    buildIntro(canvas);
    buildBlackBars(canvas);
}

void SceneBuilder::paintSprites(jSpriteManager& sprites)
{
    // Painting takes a good part of a second in a debug build; the launch starts it early and every
    // scene the process builds shares it.
    sprites.copyListsFrom(SpritePainter::painted());
}

// Hands the floor and table pictures to the UI manager, then lets it draw the chosen interior on
// them.
void SceneBuilder::showInterior(jGameManager& game)
{
    jUIManager& ui = *game.uiManager;
    // The floor is the rect_Ingame object itself, so its own Image is the one that gets tiled.
    ui.image_Tile = ui.rect_Ingame->getComponent<Image>();
    ui.image_Tile->setTileSize({FLOOR_TILE_SIZE, FLOOR_TILE_SIZE});
    // The pictures go in table order, so index 0 belongs to table 1. The list is not cleared
    // first, because the UI manager was created in this same build.
    for (jProductTable* table : game.productTables)
        ui.image_Tables.push_back(table->sprite_Table);
    // The pieces in use at launch; the interior feature redraws them when the player chooses others.
    ui.refreshTile();
    // Runs after the loop, once the pictures are listed. With refused data that list is empty.
    ui.refreshTables();
}

GameObject* SceneBuilder::buildGameArea(GameObject* canvas)
{
    Image* floor = W::image(canvas, "rect_Ingame", {0, 0}, {LAYOUT_WIDTH, LAYOUT_HEIGHT}, W::WHITE);
    floor->setRaycastTarget(false);
    float viewTop = TOP - HUD_BAR_HEIGHT - ConveyorSceneBuilder::STRIP_HEIGHT;
    // The floor ends at the button row, so no floating button ever lies over a belt or a table.
    float viewBottom = HudLayout::BUTTON_ROW_TOP;
    GameObject* view = W::object(&floor->gameObject(), "ScrollView_Factory", {0, (viewTop + viewBottom) * 0.5f},
                                 {LAYOUT_WIDTH, viewTop - viewBottom});
    auto* scroll = view->addComponent<ScrollView>();
    GameObject* content = W::object(view, "Content", {0, 0}, {LAYOUT_WIDTH, 0});
    scroll->setContent(content);
    return W::object(content, "Factory", {0, 0}, {LAYOUT_WIDTH, 0});
}

void SceneBuilder::fitFactoryToTables(GameObject* factory, int tableCount)
{
    // The scroll range follows the rows; the production line is laid out from the content's top down. It runs on
    // past the last row by the help line's height, so at full scroll that row stands clear of the line.
    float height = FactoryLayout::contentHeight(tableCount) + HudLayout::FLOOR_BOTTOM_CLEARANCE;
    factory->parent()->setSize({LAYOUT_WIDTH, height});
    factory->setLocalPosition({0, height * 0.5f});
}

void SceneBuilder::buildHud(GameObject* canvas, jGameManager& game)
{
    GameObject* hud = W::object(canvas, "HUD", {0, 0}, {LAYOUT_WIDTH, LAYOUT_HEIGHT});
    hudObject_ = hud;
    auto* ui = hud->addComponent<jUIManager>();
    game.uiManager = ui;
    ui->rect_UI = hud;
    ui->rect_Ingame = canvas->findChild("rect_Ingame");

    Image* bar = W::image(hud, "TopBar", {0, TOP - HUD_BAR_HEIGHT * 0.5f}, {LAYOUT_WIDTH, HUD_BAR_HEIGHT}, W::CRUST);
    bar->setRaycastTarget(true);
    GameObject* top = &bar->gameObject();

    Image* badge = W::image(top, "LevelBadge", {-300, 0}, {96, 80}, W::COCOA, W::roundedPanel(20));
    ui->text_Level = W::fittedText(&badge->gameObject(), "text_Level", {0, 0}, {96, 80}, "Lv.1", 28, W::WHITE);
    ui->text_Level->setBold(true);
    // The badge opens the skills; it turns into a button only once they are open.
    Button* level = badge->gameObject().addComponent<Button>();
    level->addListener([&game] { game.clickedButton_Level(); });
    level->setEnabled(false);

    Image* track = W::image(top, "slider_Exp", {-150, 0}, {180, 26}, W::DOUGH, W::roundedPanel(12));
    auto* slider = track->gameObject().addComponent<Slider>();
    Image* fill = W::image(&track->gameObject(), "Fill", {0, 0}, {180, 26}, W::MINT, W::roundedPanel(12));
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setRaycastTarget(false);
    slider->setFillImage(fill);
    ui->slider_Exp = slider;

    Button* gold =
        W::button(top, "button_Gold", {60, 0}, {200, 70}, W::COCOA, "", [&game] { game.clickedButton_Gold(); });
    CurrencyIcon::build(&gold->gameObject(), "icon_Gold", {-70, 0}, 48, jWallet::Currency::Type_Gold);
    ui->text_Gold =
        W::fittedText(&gold->gameObject(), "text_Gold", {26, 0}, {136, 70}, "0", 28, W::WHITE, TextAlign::Right);

    Button* gem =
        W::button(top, "button_Gem", {260, 0}, {160, 70}, W::COCOA, "", [&game] { game.clickedButton_Gem(); });
    CurrencyIcon::build(&gem->gameObject(), "icon_Gem", {-50, 0}, 46, jWallet::Currency::Type_Gem);
    ui->text_Gem =
        W::fittedText(&gem->gameObject(), "text_Gem", {20, 0}, {104, 70}, "0", 28, W::WHITE, TextAlign::Right);

    GameObject* strips =
        W::object(hud, "FactoryStrips", {0, TOP - HUD_BAR_HEIGHT - ConveyorSceneBuilder::STRIP_HEIGHT * 0.5f},
                  {LAYOUT_WIDTH, ConveyorSceneBuilder::STRIP_HEIGHT});
    ConveyorSceneBuilder(scene_).buildFactoryStrips(strips, game);
    buildTabs(hud, game);
    Image* row = W::image(hud, "ButtonRow", {0, HudLayout::BUTTON_ROW_Y}, {LAYOUT_WIDTH, HudLayout::BUTTON_ROW_HEIGHT},
                          W::DOUGH);
    row->setRaycastTarget(true);
    buildHelpBox(hud);
    // The settings take the row's last slot; the features add their own buttons to the row as they are built.
    W::button(
        hud, "button_Setting", HudLayout::SETTING, {HudLayout::BUTTON_SIZE, HudLayout::BUTTON_SIZE}, W::COCOA, "설정",
        [&game] { game.clickedButton_Setting(); }, 24);
}

void SceneBuilder::buildTabs(GameObject* hud, jGameManager& game)
{
    const jSpriteManager& sprites = *scene_.findComponent<jSpriteManager>();
    Image* tabs = W::image(hud, "TabBar", {0, BOTTOM + TAB_BAR_HEIGHT * 0.5f}, {LAYOUT_WIDTH, TAB_BAR_HEIGHT},
                           W::WHITE, sprites.named("tab_bar"));
    GameObject* bar = &tabs->gameObject();
    struct Tab {
        const char* name;
        const char* caption;
        const char* idle;
        std::function<void()> onClick;
        // A tab shows once its feature exists: a button never does nothing.
        bool available;
    };
    const Tab list[] = {
        {"button_Tab_Supply", "공급", "TabButton_Supply_Animation_Idle", [&game] { game.clickedButton_Tab_Supply(); },
         true},
        {"button_Tab_Product", "생산", "TabButton_Product_Animation_Idle",
         [&game] { game.clickedButton_Tab_Product(); }, true},
        {"button_Tab_Infra", "관리", "TabButton_Infra_Animation_Idle", [&game] { game.clickedButton_Tab_Infra(); },
         true},
        {"button_Tab_Shop", "상점", nullptr, [&game] { game.clickedButton_Tab_Shop(); }, true},
    };
    float x = -270.0f;
    for (const Tab& tab : list) {
        Button* b = W::button(bar, tab.name, {x, 0}, {160, 110}, W::WHITE, tab.caption, tab.onClick, 30);
        b->gameObject().getComponent<Image>()->setSprite(sprites.named("tab_idle"));
        b->gameObject().getComponentInChildren<Text>()->setColor(TAB_CAPTION_IDLE);
        if (tab.idle) {
            auto* animator = b->gameObject().addComponent<Animator>();
            animator->addClip(bounceClip(std::string(tab.name) + "_Animation"));
            animator->addClip(AnimationClip(tab.idle, 1.0f, true));
            animator->setDefaultClip(std::string(tab.name) + "_Animation");
            animator->setPlayOnAwake(false);
            game.animation_TabButtons.push_back(animator);
        }
        if (!tab.idle) {
            // The shop's sign shines as the shop opens; idle, it costs nothing.
            game.shiny_Sign = b->gameObject().addComponent<ShineEffect>();
            game.shiny_Sign->setStrength(0.0f);
        }
        b->gameObject().setActive(tab.available);
        x += 180.0f;
    }
}

void SceneBuilder::markOpenTabs(jGameManager& game)
{
    GameObject* bar = hudObject_->findChild("TabBar");
    const jSpriteManager& sprites = *scene_.findComponent<jSpriteManager>();
    const std::pair<const char*, GameObject*> tabs[] = {
        {"button_Tab_Supply", game.supplyManager->object_SupplyPopup},
        {"button_Tab_Product", game.productManager->object_ProductPopup},
        {"button_Tab_Infra", game.infraManager->object_InfraPopup},
        {"button_Tab_Shop", game.shopManager->object_ShopPopup},
    };
    for (auto [name, popup] : tabs) {
        GameObject* tab = bar->findChild(name);
        auto* mark = popup->addComponent<jTabMark>();
        mark->image_Tab = tab->getComponent<Image>();
        mark->text_Tab = tab->getComponentInChildren<Text>();
        mark->sprite_Open = sprites.named("tab_open");
        mark->sprite_Idle = sprites.named("tab_idle");
        mark->color_Open = TAB_CAPTION_OPEN;
        mark->color_Idle = TAB_CAPTION_IDLE;
    }
}

void SceneBuilder::buildHelpBox(GameObject* hud)
{
    auto* ui = hud->getComponent<jUIManager>();
    Image* box = W::image(hud, "object_HelpBox", HudLayout::HELP_BOX_AT, HudLayout::HELP_BOX_SIZE, W::WHITE,
                          W::roundedPanel(24));
    box->setRaycastTarget(false);
    ui->text_HelpMent = W::text(&box->gameObject(), "text_HelpMent", {0, 0}, {410, 90}, "", 24);
    ui->object_HelpBox = &box->gameObject();
    box->gameObject().setActive(false);
}

// A full-canvas cover with the title and a status line, which closes by fading out.
void SceneBuilder::buildIntro(GameObject* canvas)
{
    Image* cover = W::image(canvas, "object_Intro", {0, 0}, {LAYOUT_WIDTH, LAYOUT_HEIGHT}, W::DOUGH);
    GameObject* intro = &cover->gameObject();
    intro->addComponent<Blocker>();
    // The logo panel spans y from -10 to 250, so the title and subtitle built after it lie on top
    // of it.
    W::image(intro, "Logo", {0, 120}, {420, 260}, W::CREAM, W::roundedPanel(60))->setRaycastTarget(false);
    Text* title = W::text(intro, "Title", {0, 140}, {420, 120}, "반죽 공장", 64, W::COCOA);
    title->setBold(true);
    W::text(intro, "Subtitle", {0, 50}, {420, 50}, "말랑말랑 반죽을 만들어 팔아요", 26, W::CRUST);
    Text* status = W::text(intro, "text_Status", {0, -400}, {640, 120}, "공장 문을 여는 중...", 26, W::COCOA);
    // Stored so the status line can be changed while the cover is up, for instance to say why data
    // was refused.
    hudObject_->getComponent<jUIManager>()->text_IntroStatus = status;
    auto* animator = intro->addComponent<Animator>();
    // Keys only the opacity, from 1 to 0 over two seconds.
    AnimationClip close("Intro_Close", 2.0f);
    close.addKey({0.0f, std::nullopt, std::nullopt, 1.0f});
    close.addKey({2.0f, std::nullopt, std::nullopt, 0.0f});
    animator->addClip(close);
    animator->setDefaultClip("Intro_Close");
    // The cover has to stay until something plays the closing clip; starting on awake would fade
    // it at once.
    animator->setPlayOnAwake(false);
    hudObject_->getComponent<jUIManager>()->object_Intro = intro;
}

// Both bars start with zero height on the canvas edges, so they show nothing until they are given
// a size.
void SceneBuilder::buildBlackBars(GameObject* canvas)
{
    auto* ui = hudObject_->getComponent<jUIManager>();
    ui->rect_Black_Top =
        &W::image(canvas, "rect_Black_Top", {0, TOP}, {LAYOUT_WIDTH, 0}, Color{0, 0, 0, 255})->gameObject();
    ui->rect_Black_Bottom =
        &W::image(canvas, "rect_Black_Bottom", {0, BOTTOM}, {LAYOUT_WIDTH, 0}, Color{0, 0, 0, 255})->gameObject();
}

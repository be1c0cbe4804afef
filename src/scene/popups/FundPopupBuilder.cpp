/*
 * Assembles the investment list, its contract and receipt panels and the HUD button, and stores
 * the widgets in one jFundManager and, row by row, in jFundItem components. build creates the
 * manager first because the helpers fill its fields, adds a row for each entry of
 * jDataManager::fundData, then puts the two panels on the same layer and wires the handlers last.
 * A row holds alternative info strips and button groups in the same places, with just the first of
 * each active at the start, so changing a row's state means switching objects on and off.
 */
#include "scene/popups/FundPopupBuilder.h"

#include "data/jDataManager.h"
#include "effects/jSpriteManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/jGameManager.h"
#include "progression/jFundItem.h"
#include "progression/jFundManager.h"
#include "scene/CurrencyIcon.h"
#include "scene/SceneBuilder.h"
#include "scene/WidgetFactory.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PopupListRow.h"
#include "scene/popups/PopupPriceButton.h"
#include "ui/HudLayout.h"
#include "ui/jPopupEntry.h"
#include "ui/jPriceButton.h"

namespace {
using W = WidgetFactory;
constexpr Vec2 PANEL{680, 1130};
constexpr float ROW_WIDTH = 640.0f;
constexpr float ROW_HEIGHT = 160.0f;
constexpr float ROW_GAP = 8.0f;
constexpr float ROW_PAD = 14.0f;
// Holds either one button or two stacked ones: two of 54 at offsets 29 and -29 take 112 of the 116
// units, with 4 between them.
constexpr Vec2 SLOT{190, 116};
constexpr float SLOT_Y = -18.0f;
constexpr Vec2 HUD_BUTTON_AT = HudLayout::FUND;
constexpr float HUD_BUTTON_SIZE = HudLayout::BUTTON_SIZE;
constexpr Vec2 CONTRACT_PANEL{560, 640};
constexpr Vec2 RECEIPT_PANEL{540, 660};

// Makes a fixed caption. Callers here drop the returned pointer, while texts that change later are
// kept in fields of the item or the manager.
Text* label(GameObject* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& caption, int fontSize,
            Color color = W::CRUST, TextAlign align = TextAlign::Center)
{
    Text* text = W::text(parent, name, at, size, caption, fontSize, color, align);
    text->gameObject().setAsLastSibling();
    return text;
}

// Null when there is no sprite manager, in which case the image is made without a sprite.
SpritePtr named(std::string_view name)
{
    const jSpriteManager* sprites = jSpriteManager::instance();
    return sprites ? sprites->named(name) : nullptr;
}
}

void FundPopupBuilder::build(GameObject* canvas, jGameManager& game)
{
    GameObject* layer =
        W::object(canvas, "FundLayer", {0, 0}, {SceneBuilder::LAYOUT_WIDTH, SceneBuilder::LAYOUT_HEIGHT});
    auto* fund = layer->addComponent<jFundManager>();
    game.fundManager = fund;
    // Looks up "HUD" under the canvas, so the HUD has to be built before this popup.
    Button* hudButton = buildHudButton(canvas, *fund);

    PopupFrame frame = PopupFrame::build(layer, "object_FundPopup", PANEL, "투자");
    fund->object_FundPopup = frame.object_Popup;
    // Closing through the popup entry runs the manager's own hide, so the manager takes part in
    // that way of closing too.
    frame.entry->close = [fund] { fund->hideFundPopup(); };
    // Rows as the checked data has them (the scene is built before the save loads).
    const int funds = static_cast<int>(jDataManager::fundData.size());
    // Rows are placed by their centres from the top down. In a content 1000 high the first sits at
    // 500 - 8 - 80 = 412 and the next, 168 lower, at 244. Nothing here scrolls or shrinks them, so
    // the number of entries has to fit the panel.
    float y = frame.content->size().y * 0.5f - ROW_GAP - ROW_HEIGHT * 0.5f;
    // The index counts from 1 for the object's name, so "FundItem_1" is element 0 of fundItems.
    // Empty data gives no rows, and the rest is still built.
    for (int index = 1; index <= funds; ++index, y -= ROW_HEIGHT + ROW_GAP)
        fund->fundItems.push_back(buildRow(frame.content, index, y));

    // buildContract returns a struct with just the contract panel's buttons set. The lines after
    // it add the others, and wire needs them all. Both panels are created after the list, so they
    // come later among the layer's children.
    Buttons buttons = buildContract(layer, *fund);
    buttons.button_Fund = hudButton;
    buttons.button_Close = frame.button_Close;
    buttons.rows = fund->fundItems;
    buttons.button_CloseReceipt = buildReceipt(layer, *fund);
    wire(buttons, *fund, game);
}

Button* FundPopupBuilder::buildHudButton(GameObject* canvas, jFundManager& fund)
{
    GameObject* hud = canvas->findChild("HUD");
    // The caption is empty because the button carries an icon with a small label of its own
    // beneath it.
    Button* button = W::button(hud, "button_Fund", HUD_BUTTON_AT, {HUD_BUTTON_SIZE, HUD_BUTTON_SIZE}, W::BUTTER, "",
                               nullptr);
    GameObject* o = &button->gameObject();
    o->getComponent<Image>()->setSprite(W::roundedPanel(44));
    const jSpriteManager* sprites = jSpriteManager::instance();
    // Borrows the first fund's icon. The checks run in this order so that front() is not reached
    // without a manager or on an empty list.
    Image* icon = W::image(o, "image_Icon", {0, 8}, {56, 56}, W::WHITE,
                           sprites && !sprites->fundItemIcons.empty() ? sprites->fundItemIcons.front() : nullptr);
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    W::text(o, "text_Fund", {0, -28}, {84, 28}, "투자", 20, W::COCOA)->setBold(true);
    Image* alert = W::image(o, "object_Alert", {32, 32}, {28, 28}, W::WHITE, named("alert"));
    alert->setRaycastTarget(false);
    // The badge starts hidden, and the manager gets its pointer so it can be switched separately
    // from the button.
    alert->gameObject().setActive(false);
    fund.object_Alert = &alert->gameObject();
    fund.object_FundButton = o;
    // Hidden until the feature opens.
    o->setActive(false);
    return button;
}

jFundItem* FundPopupBuilder::buildRow(GameObject* content, int index, float y)
{
    PopupListRow row = PopupListRow::build(content, "FundItem_" + std::to_string(index), {0, y}, ROW_WIDTH);
    // The shared list row is built with its own measures, so its height, text boxes and font sizes
    // are set again here for this layout.
    row.row->setSize({ROW_WIDTH, ROW_HEIGHT});
    auto* item = row.row->addComponent<jFundItem>();
    item->image_Icon = row.image_Icon;
    item->text_Title = row.text_Title;
    item->text_Desc = row.text_Desc;

    // Splits the row into icon, text and button columns. The button column's centre is 320 - 14 -
    // 95 = 211. If ICON_SIZE were 100, left would be -320 + 28 + 100 = -192, the text width 211 -
    // 95 - 14 + 192 = 294 and its centre -45.
    const float left = -ROW_WIDTH * 0.5f + ROW_PAD * 2.0f + PopupListRow::ICON_SIZE;
    const float slotX = ROW_WIDTH * 0.5f - ROW_PAD - SLOT.x * 0.5f;
    const float textWidth = slotX - SLOT.x * 0.5f - ROW_PAD - left;
    const float textX = left + textWidth * 0.5f;
    // The title runs over the buttons' corner, which stand lower in the row.
    const float titleWidth = ROW_WIDTH * 0.5f - ROW_PAD - left;
    GameObject& title = row.text_Title->gameObject();
    // The position is the box's centre, so half the width is added to make the title start at the
    // column's left edge.
    title.setLocalPosition({left + titleWidth * 0.5f, 54});
    title.setSize({titleWidth, 40});
    row.text_Title->setFontSize(24);
    GameObject& desc = row.text_Desc->gameObject();
    desc.setLocalPosition({textX, 10});
    desc.setSize({textWidth, 48});
    row.text_Desc->setFontSize(18);
    // The row's standard slot is switched off, as buildSlot adds three groups of its own in that
    // column.
    row.object_Slot->setActive(false);
    buildInfo(row.row, textX, textWidth, *item);
    buildSlot(row.row, slotX, *item);
    return item;
}

// Builds two strips in the same place: the terms of a fund that is not running, and the amount and
// timer of one that is. The second starts hidden, since showing both would overlap them.
void FundPopupBuilder::buildInfo(GameObject* row, float textX, float textWidth, jFundItem& item)
{
    const Vec2 strip{textWidth, 46};
    const float half = textWidth * 0.5f;
    const float infoY = -48.0f;

    Image* wait = W::image(row, "object_Info_Fund", {textX, infoY}, strip, W::CREAM, W::roundedPanel(14));
    wait->setRaycastTarget(false);
    GameObject* w = &wait->gameObject();
    constexpr float LABEL_WIDTH = 56.0f;
    constexpr float DURATION_WIDTH = 86.0f;
    // The price takes what the two fixed columns leave: in a strip 294 wide, 294 - 56 - 86 = 152.
    // A strip of 142 or less would leave it no room.
    const float priceWidth = textWidth - LABEL_WIDTH - DURATION_WIDTH;
    label(w, "label_MinPrice", {-half + LABEL_WIDTH * 0.5f, 0}, {LABEL_WIDTH, 46}, "최소", 18);
    item.text_MinPrice = W::fittedText(w, "text_MinPrice", {-half + LABEL_WIDTH + priceWidth * 0.5f, 0},
                                       {priceWidth, 46}, "", 20, W::COCOA, TextAlign::Left);
    item.text_MinPrice->setBold(true);
    item.text_Duration = W::fittedText(w, "text_Duration", {half - DURATION_WIDTH * 0.5f, 0}, {DURATION_WIDTH, 46},
                                       "", 20, W::BERRY);
    item.object_Info_Fund = w;

    Image* running = W::image(row, "object_Info_InFund", {textX, infoY}, strip, W::CREAM, W::roundedPanel(14));
    running->setRaycastTarget(false);
    GameObject* r = &running->gameObject();
    // The running strip is halved: the amount is centred in the left half and the timer bar in the
    // right, each a little narrower than its half to keep a gap.
    item.text_CurrentPrice =
        W::fittedText(r, "text_CurrentPrice", {-half * 0.5f, 0}, {half - 16, 46}, "", 20, W::COCOA);
    item.text_CurrentPrice->setBold(true);
    Image* back = W::image(r, "slider_Timer", {half * 0.5f, 0}, {half - 12, 30}, W::WHITE, named("timer_bar_back"));
    // The slider component sits on the track's object and controls the child fill image through
    // its horizontal cut.
    auto* slider = back->gameObject().addComponent<Slider>();
    Image* fill = W::image(&back->gameObject(), "Fill", {0, 0}, {half - 12, 30}, W::WHITE, named("timer_bar_fill"));
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setRaycastTarget(false);
    slider->setFillImage(fill);
    item.slider_Timer = slider;
    // Created after the fill and under the same parent, so the time is drawn over the bar.
    item.text_Timer = W::fittedText(&back->gameObject(), "text_Timer", {0, 0}, {half - 16, 30}, "", 18, W::WHITE);
    item.text_Timer->setBold(true);
    item.object_Info_InFund = r;
    r->setActive(false);
}

// Builds three groups at the same spot for the row's stages: start, running and finished. The
// start group alone is left active, and a change of stage has to hide the old group as well as
// show the new one.
void FundPopupBuilder::buildSlot(GameObject* row, float slotX, jFundItem& item)
{
    item.object_Fund = W::object(row, "object_Fund", {slotX, SLOT_Y}, SLOT);
    item.button_Fund = W::button(item.object_Fund, "button_Fund", {0, 0}, {SLOT.x, 70}, W::MINT, "투자하기", nullptr);

    item.object_InFund = W::object(row, "object_InFund", {slotX, SLOT_Y}, SLOT);
    item.button_VideoAds =
        W::button(item.object_InFund, "button_VideoAds", {0, 29}, {SLOT.x, 54}, W::SKY, "▶ 30분 단축", nullptr, 24);
    // The price starts at 0, and the real amount has to be set later.
    item.button_Immediately = PopupPriceButton::build(item.object_InFund, "button_Immediately", {0, -29},
                                                      {SLOT.x, 54}, jWallet::Currency::Type_Gem, 0);
    // The item also keeps the price button's own text, so the label can be reached without going
    // through the button.
    item.text_Immediately = item.button_Immediately->text_Price;
    item.object_InFund->setActive(false);

    item.object_Complete = W::object(row, "object_Complete", {slotX, SLOT_Y}, SLOT);
    // Where the video button stood, clear of the gem button: a double tap that finishes a contract does not collect it.
    item.button_Reward = W::button(item.object_Complete, "button_Reward", {0, 29}, {SLOT.x, 54}, W::BERRY, "수령하기",
                                   nullptr);
    item.object_Complete->setActive(false);
}

FundPopupBuilder::Buttons FundPopupBuilder::buildContract(GameObject* layer, jFundManager& fund)
{
    PopupFrame frame = PopupFrame::build(layer, "object_Contract", CONTRACT_PANEL, "투자 계약");
    GameObject* c = frame.content;
    // Icon, title and description stay empty because one panel serves every row and has to be
    // filled for the chosen fund.
    fund.image_ContractIcon = W::image(c, "image_ContractIcon", {0, 180}, {120, 120}, W::WHITE);
    fund.image_ContractIcon->setPreserveAspect(true);
    fund.image_ContractIcon->setRaycastTarget(false);
    fund.text_ContractTitle = W::fittedText(c, "text_ContractTitle", {0, 95}, {500, 50}, "", 30, W::COCOA);
    fund.text_ContractTitle->setBold(true);
    fund.text_ContractDesc = W::text(c, "text_ContractDesc", {0, 20}, {500, 90}, "", 22, W::CRUST);

    // The amount box covers x from -130 to 130, and the buttons, 80 wide at -190 and 190, begin at
    // 150 on either side, leaving gaps of 20.
    Image* box = W::image(c, "object_ContractValue", {0, -75}, {260, 70}, W::WHITE, W::roundedPanel(18));
    box->setRaycastTarget(false);
    fund.text_ContractValue =
        W::fittedText(&box->gameObject(), "text_ContractValue", {0, 0}, {240, 70}, "", 30, W::COCOA);
    fund.text_ContractValue->setBold(true);
    // Braces set the plain pointers to null until build fills the rest.
    Buttons buttons{};
    buttons.button_ContractValueDown =
        W::button(c, "button_ContractValueDown", {-190, -75}, {80, 70}, W::CRUST, "-", nullptr, 40);
    buttons.button_ContractValueUp =
        W::button(c, "button_ContractValueUp", {190, -75}, {80, 70}, W::CRUST, "+", nullptr, 36);
    // Away from the rows' buttons beneath, so a second tap as the panel closes meets no other button.
    buttons.button_Contract =
        PopupPriceButton::build(c, "button_Contract", {0, -190}, {260, 90}, jWallet::Currency::Type_Gold, 0);
    // The same button goes to two places: the manager keeps it to work with later, and the struct
    // carries it to wire.
    fund.button_Contract = buttons.button_Contract;
    buttons.button_CloseContract = frame.button_Close;
    fund.object_Contract = frame.object_Popup;
    return buttons;
}

// Builds the receipt and returns its collect button, which build stores as button_CloseReceipt
// because it takes the place of the frame's own close button.
Button* FundPopupBuilder::buildReceipt(GameObject* layer, jFundManager& fund)
{
    // The title is empty because its text object is handed to the manager to be filled in.
    PopupFrame frame = PopupFrame::build(layer, "object_Receipt", RECEIPT_PANEL, "");
    // The receipt is left only by collecting.
    frame.entry->kind = jPopupEntry::Kind::HoldsLessons;
    frame.button_Close->gameObject().setActive(false);
    fund.text_ReceiptTitle = frame.text_Title;
    GameObject* c = frame.content;
    fund.image_ReceiptIcon = W::image(c, "image_ReceiptIcon", {0, 175}, {120, 120}, W::WHITE);
    fund.image_ReceiptIcon->setPreserveAspect(true);
    fund.image_ReceiptIcon->setRaycastTarget(false);
    struct Line {
        const char* caption;
        const char* name;
        // Points at the manager's own field, so the loop can store each new text there without a
        // separate assignment per line.
        Text** field;
    };
    const Line lines[] = {
        {"투자금", "text_ReceiptInvest", &fund.text_ReceiptInvest},
        {"수익률", "text_ReceiptRatio", &fund.text_ReceiptRatio},
        {"수익", "text_ReceiptRevenue", &fund.text_ReceiptRevenue},
        {"합계", "text_ReceiptTotal", &fund.text_ReceiptTotal},
    };
    // The four lines are centred at 80, 25, -30 and -85. The last box ends at -110 and the collect
    // button begins at -155, so a fifth line at -140 would run into it.
    float y = 80.0f;
    for (const Line& line : lines) {
        // Adding 5 skips the "text_" at the start, turning "text_ReceiptTotal" into
        // "label_ReceiptTotal". Each name in the table must keep a prefix of that length.
        label(c, std::string("label_") + (line.name + 5), {-140, y}, {180, 50}, line.caption, 24, W::CRUST,
              TextAlign::Left);
        *line.field = W::fittedText(c, line.name, {90, y}, {260, 50}, "", 26, W::COCOA, TextAlign::Right);
        (*line.field)->setBold(true);
        // A line is 50 high, so a step of 55 leaves 5 units between lines.
        y -= 55.0f;
    }
    Button* collect = W::button(c, "object_ReceiptButton", {0, -200}, {260, 90}, W::BERRY, "수령하기", nullptr, 30);
    fund.object_ReceiptButton = &collect->gameObject();

    // The burst uses the gold icon for its 24 pieces.
    ParticleSettings burst;
    burst.sprites = {CurrencyIcon::sprite(jWallet::Currency::Type_Gold)};
    burst.count = 24;
    burst.spread = 150.0f;
    // The effect gets a small object of its own at the collect button's centre, so the coins
    // spread from there. It is not a child of the button.
    GameObject* spot = W::object(c, "particle_Gold", {0, -200}, {10, 10});
    fund.particle_Gold = spot->addComponent<ParticleEffect>(burst);
    fund.object_Receipt = frame.object_Popup;
    return collect;
}

void FundPopupBuilder::wire(const Buttons& buttons, jFundManager& fund, jGameManager& game)
{
    // Opening goes through the game, whereas the handlers below call the fund manager directly.
    buttons.button_Fund->addListener([&game] { game.clickedButton_Fund(); });
    buttons.button_Close->addListener([&fund] { fund.clickedButton_Close(); });
    // Each handler copies the row pointer, so a tap acts on its own row even after the loop has
    // moved on. The manager is held by reference and must outlive the buttons.
    for (jFundItem* row : buttons.rows) {
        row->button_Fund->addListener([&fund, row] { fund.clickedButton_Fund(*row); });
        row->button_VideoAds->addListener([&fund, row] { fund.clickedButton_VideoAds(*row); });
        // Price buttons take their handler through setAction on jPriceButton, while the plain
        // buttons use addListener.
        row->button_Immediately->setAction([&fund, row] { fund.clickedButton_Immediately(*row); });
        row->button_Reward->addListener([&fund, row] { fund.clickedButton_Reward(*row); });
    }
    buttons.button_ContractValueDown->addListener([&fund] { fund.clickedButton_ContractValueDown(); });
    buttons.button_ContractValueUp->addListener([&fund] { fund.clickedButton_ContractValueUp(); });
    buttons.button_Contract->setAction([&fund] { fund.clickedButton_Contract(); });
    buttons.button_CloseContract->addListener([&fund] { fund.clickedButton_CloseContract(); });
    // This is the receipt's collect button, so collecting and closing are one and the same tap.
    buttons.button_CloseReceipt->addListener([&fund] { fund.clickedButton_CloseReceipt(); });
}

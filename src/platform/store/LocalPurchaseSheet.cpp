/*
 * Builds the payment sheet as game objects in the running scene: a shade root, a panel on it, then
 * texts and two buttons that hold the caller's callbacks. The scene's object tree owns the
 * component, so whoever called open holds a borrowed pointer. That pointer ends in one of two
 * ways: dismiss drops the gone callback and removes the root, or the root is destroyed otherwise
 * and the destructor reports it.
 */
#include "platform/store/LocalPurchaseSheet.h"

#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScreenMetrics.h"
#include "engine/Text.h"
#include "platform/overlay/OverlayWidgets.h"

namespace {
constexpr float LAYOUT_HEIGHT = 1280.0f;
constexpr Vec2 PANEL_SIZE{600, 520};
constexpr Vec2 BUTTON_SIZE{240, 96};
constexpr Color SHADE{0, 0, 0, 170};
constexpr Color PANEL{248, 248, 250, 255};
constexpr Color INK{30, 30, 36, 255};
constexpr Color MUTED{110, 110, 120, 255};
constexpr Color BUY{26, 115, 232, 255};
constexpr Color CANCEL{214, 214, 220, 255};
constexpr Color WHITE{255, 255, 255, 255};

Button* button(GameObject* parent, const std::string& name, Vec2 position, Color tint, const std::string& caption,
               Color captionColor, std::function<void()> onClick)
{
    GameObject* o = OverlayWidgets::child(parent, name, position, BUTTON_SIZE);
    o->addComponent<Image>(nullptr, tint);
    auto* b = o->addComponent<Button>();
    b->addListener(std::move(onClick));
    OverlayWidgets::text(o, "text_Caption", {0, 0}, BUTTON_SIZE, caption, 32, captionColor, true);
    return b;
}
}

LocalPurchaseSheet* LocalPurchaseSheet::open(Scene& scene, const std::string& title, int64_t priceWon,
                                             std::function<void()> onBuy, std::function<void()> onCancel)
{
    GameObject* root = OverlayWidgets::fullScreenRoot(scene, ROOT_NAME, SHADE);
    auto* sheet = root->addComponent<LocalPurchaseSheet>();

    // With offsets from the centre, y is -640 + 260 = -380, so the panel spans -640 to -120 and
    // rests on the bottom edge of the layout.
    GameObject* panel =
        OverlayWidgets::child(root, "Panel", {0, -LAYOUT_HEIGHT * 0.5f + PANEL_SIZE.y * 0.5f}, PANEL_SIZE);
    panel->addComponent<Image>(nullptr, PANEL);
    OverlayWidgets::text(panel, "text_Store", {0, 210}, {560, 50}, "로컬 스토어 결제", 26, MUTED, false);
    sheet->text_Product = OverlayWidgets::text(panel, "text_Product", {0, 120}, {560, 110}, title, 34, INK, true);
    sheet->text_Price = OverlayWidgets::text(panel, "text_Price", {0, 20}, {560, 70},
                                             Format::format("{0:N0}원", priceWon), 44, INK, true);
    OverlayWidgets::text(panel, "text_Notice", {0, -60}, {560, 50}, "이 기기 안에서만 결제되는 시험용 스토어입니다.",
                         22, MUTED, false);
    // At 240 wide and centred on -140 and 140, the buttons cover -260 to -20 and 20 to 260, which
    // leaves a gap of 40 between them.
    sheet->button_Cancel = button(panel, "button_Cancel", {-140, -170}, CANCEL, "취소", INK, std::move(onCancel));
    sheet->button_Buy = button(panel, "button_Buy", {140, -170}, BUY, "구매", WHITE, std::move(onBuy));
    return sheet;
}

LocalPurchaseSheet::~LocalPurchaseSheet()
{
    if (onGone_)
        onGone_();
}

void LocalPurchaseSheet::dismiss()
{
    // Must come before the destroy: the destructor runs later, when the owner may be gone or
    // already hold a newer sheet that the callback would wrongly forget.
    onGone_ = nullptr;
    gameObject().setActive(false);
    scene().destroy(&gameObject());
}

#pragma once
// The local store's payment sheet: the product and its price in won over the whole game, with "구매" and
// "취소"; every tap outside those two buttons is swallowed.
#include "engine/Component.h"

#include <functional>
#include <string>

class Button;
class Scene;
class Text;

class LocalPurchaseSheet : public Component {
public:
    static constexpr const char* ROOT_NAME = "PurchaseSheet";

    // Built as the last root of `scene`, so it draws over everything, the ad overlay included.
    static LocalPurchaseSheet* open(Scene& scene, const std::string& title, int64_t priceWon,
                                    std::function<void()> onBuy, std::function<void()> onCancel);
    ~LocalPurchaseSheet() override;

    // Told once when the sheet goes with its scene; not when it is dismissed.
    void setOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }
    // Taken off the screen at once and removed at the end of the frame.
    void dismiss();

    Text* text_Product = nullptr;
    Text* text_Price = nullptr;
    Button* button_Buy = nullptr;
    Button* button_Cancel = nullptr;

private:
    std::function<void()> onGone_;
};

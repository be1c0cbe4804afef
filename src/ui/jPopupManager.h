/*
 * Declares a single popup shared by all callers, who describe a question with showPopup and its
 * buttons with showButton; the stored actions then decide what a tap does.
 */
#pragma once
// The generic question popup: title, message, OK and optional cancel, each with the caller's action.
#include "core/SingletonComponent.h"

#include <functional>
#include <string>

class Text;

class jPopupManager : public SingletonComponent<jPopupManager> {
public:
    enum class Button_Count { Type_None = 0, Type_Single = 1, Type_Dual = 2 };
    // Returns true when the popup should close.
    using PopupDelegate_OK = std::function<bool()>;
    using PopupDelegate_Cancel = std::function<void()>;

    // Button settings stay from one question to the next, so a caller that needs a certain layout
    // sets it each time.
    void showButton(Button_Count buttonCount, const std::string& okTitle = "확인",
                    const std::string& cancelTitle = "취소");
    void showPopup(const std::string& title, const std::string& desc, PopupDelegate_OK delegate_OK = nullptr,
                   PopupDelegate_Cancel delegate_Cancel = nullptr);
    void hidePopup();
    bool isActive() const;
    void clickedButton_OK();
    void clickedButton_Cancel();

    Button_Count currentButtonCount = Button_Count::Type_None;
    GameObject* object_Popup = nullptr;
    Text* text_Title = nullptr;
    Text* text_Message = nullptr;
    GameObject* object_OKButton = nullptr;
    GameObject* object_CancelButton = nullptr;
    Text* text_OK = nullptr;
    Text* text_Cancel = nullptr;

private:
    // Kept after the popup closes, until the next showPopup replaces them; either may be empty.
    PopupDelegate_OK popupOK;
    PopupDelegate_Cancel popupCancel;
};

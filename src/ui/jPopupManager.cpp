/*
 * Runs one shared question popup: showPopup sets the texts and the two actions, showButton sets
 * the buttons, and a tap runs the stored action. showPopup leaves the buttons as the last question
 * had them, so a caller follows it with showButton. A new question replaces the texts and both
 * actions of the one before.
 */
#include "ui/jPopupManager.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/jSoundManager.h"

void jPopupManager::showButton(Button_Count buttonCount, const std::string& okTitle, const std::string& cancelTitle)
{
    currentButtonCount = buttonCount;
    if (object_CancelButton) {
        if (buttonCount == Button_Count::Type_Dual)
            object_CancelButton->setActive(true);
        else if (buttonCount == Button_Count::Type_Single)
            object_CancelButton->setActive(false);
        // A lone OK stands in the middle; beside the cancel button it mirrors its place.
        if (object_OKButton && buttonCount != Button_Count::Type_None) {
            const Vec2 cancel = object_CancelButton->localPosition();
            // With cancel at x -120, OK goes to 120 beside it and to 0 when alone; its height
            // stays.
            const float x = buttonCount == Button_Count::Type_Single ? 0.0f : -cancel.x;
            object_OKButton->setLocalPosition({x, object_OKButton->localPosition().y});
        }
    }
    if (text_Cancel)
        text_Cancel->setText(cancelTitle);
    if (text_OK)
        text_OK->setText(okTitle);
}

void jPopupManager::showPopup(const std::string& title, const std::string& desc, PopupDelegate_OK delegate_OK,
                              PopupDelegate_Cancel delegate_Cancel)
{
    jSoundManager::playSFX("popup");
    if (text_Title)
        text_Title->setText(title);
    if (text_Message)
        text_Message->setText(desc);
    popupOK = std::move(delegate_OK);
    popupCancel = std::move(delegate_Cancel);
    if (object_Popup) {
        object_Popup->setActive(true);
        object_Popup->setAsLastSibling();
    }
}

void jPopupManager::hidePopup()
{
    if (object_Popup)
        object_Popup->setActive(false);
}

bool jPopupManager::isActive() const { return object_Popup && object_Popup->activeSelf(); }

void jPopupManager::clickedButton_OK()
{
    jSoundManager::playSFX("button");
    // The action may open the popup again with a new question; keep it alive while it runs.
    PopupDelegate_OK action = popupOK;
    // An action that returns false keeps the popup open, which one that has just asked a new
    // question needs; without an action OK simply closes.
    if (!action || action())
        hidePopup();
}

void jPopupManager::clickedButton_Cancel()
{
    jSoundManager::playSFX("button");
    // Copied for the same reason as in clickedButton_OK. The popup then closes whatever the action
    // did.
    PopupDelegate_Cancel action = popupCancel;
    if (action)
        action();
    hidePopup();
}

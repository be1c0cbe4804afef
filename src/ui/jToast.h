#pragma once
// The transient message strip shown over the game, which removes itself after a few seconds.
#include "core/SingletonComponent.h"
#include "core/jEvent.h"
#include "engine/Template.h"
#include "engine/Vec2.h"

#include <deque>
#include <string>
#include <vector>

class jToast : public SingletonComponent<jToast> {
public:
    static constexpr const char* MESSAGE_SAVE_FAILING = "저장에 실패하고 있습니다. 디스크 공간을 확인해 주세요.";
    static constexpr const char* MESSAGE_SAVE_WORKING = "다시 저장되고 있습니다.";
    // The strip holds two lines; a message with more of its own lines grows it by one line's height each.
    static constexpr int STRIP_LINES = 2;
    static constexpr float LINE_HEIGHT = 42.0f;

    // News gives way to the next request; a warning stays its whole time and goes before any news waiting.
    enum class Kind { News, Warning };
    struct Notice {
        std::string message;
        float duration = 2.0f;
        Kind kind = Kind::News;
        // A message carrying a number, written in each of its forms; empty for a plain message.
        std::vector<std::string> forms;
    };

    // Tells the player when saving starts failing and when it works again.
    void awake() override;
    // Shows the next notice waiting once none is on screen; a toast on screen keeps clear of `keepClearOf`
    // (the lesson's text box with its next button) while it shows.
    void lateUpdate() override;
    void showToast(const std::string& message, float duration = 2.0f, float delay = 0.0f);
    // A message with a number in its forms (`Format::forms`), widest first: the toast shows the widest whose
    // lines fit its strip, as every text with a number does.
    void showToast(std::vector<std::string> forms, float duration = 2.0f, float delay = 0.0f);
    // For what the player must not miss: saving failing, a save restored or unwritable, no time service.
    void showWarning(const std::string& message, float duration = 2.0f, float delay = 0.0f);
    Sequence playShowToast(Notice notice, float delay);

    GameObject* transform_Parent_Toast = nullptr;
    Template toastTemplate;
    // The last request's message and duration.
    std::string toastMessage;
    float toastDuration = 2.0f;
    GameObject* keepClearOf = nullptr;

private:
    void request(Notice notice, float delay);
    bool onScreen() const;
    // Waits `notice` its turn, unless the same text already waits or shows as a warning.
    void enqueue(Notice notice);
    // The first warning waiting, else the first news.
    Notice takeNext();
    void showNext();
    // Grows a new strip and its text to the message's own lines.
    static void fitLines(GameObject& toast, const std::string& message);
    // Where the toasts stand: at home, or beside the box when home would overlap it.
    float clearY();

    std::deque<Notice> waiting_;
    Notice shown_;
    bool homeKnown_ = false;
    Vec2 home_;
    jEvent<>::Subscription saveFailingSubscription_;
    jEvent<>::Subscription saveWorkingSubscription_;
};

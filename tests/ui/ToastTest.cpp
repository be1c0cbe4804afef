/*
 * Plays requests against a toast layer built by hand and records, frame by frame, which toast was
 * on screen and for how long. A table of cases feeds watch: its callback makes requests before a
 * given frame, and the recorded list must match the expected one exactly. Together the cases fix
 * the order of news and warnings, what may cut a toast short, and which repeats are dropped. Times
 * are given in seconds and checked in frames, at 60 to the second.
 */
#include "support/SceneFixture.h"

#include "core/jGameEvents.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/jToast.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// Used as ordinary news in the cases; the two texts below are used as warnings.
constexpr const char* UPGRADED = "밀가루 업그레이드를 완료하였습니다.";
constexpr const char* RESTORED = "저장 데이터가 손상되어 가장 최근 백업에서 불러왔습니다.";
constexpr const char* NO_TIME = "통신 상태를 확인해주세요.\n공장인수 수익이 제한될 수 있습니다.";

// One toast as the player saw it: its text, the frame it appeared in and how many frames it stayed.
struct Shown {
    std::string text;
    int from = 0;
    int frames = 0;

    // Lets whole lists be compared at once, with text, start and length all having to match.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown.
void PrintTo(const Shown& s, std::ostream* out) { *out << '"' << s.text << "\" from " << s.from << " for " << s.frames; }

class ToastTest : public SceneFixture {
protected:
    void SetUp() override
    {
        GameObject* layer = scene.createRoot("ToastLayer");
        toast = layer->addComponent<jToast>();
        toast->transform_Parent_Toast = layer->createChild("transform_Parent_Toast");
        // Makes a new strip on each call and gives it to the caller. The Text sits on a child,
        // which is why watch searches the children for it.
        toast->toastTemplate = [] {
            auto strip = std::make_unique<GameObject>("Toast");
            strip->createChild("text_Toast")->addComponent<Text>();
            return strip;
        };
        // This frame passes before watch starts counting, so it is not part of any expected
        // number.
        step();
    }

    // Runs `seconds` of frames, noting each toast from the frame it appears until it is gone; `at` runs
    // before the frame of its number (0 is the first).
    std::vector<Shown> watch(double seconds, const std::function<void(int frame)>& at = {})
    {
        std::vector<Shown> seen;
        GameObject* parent = toast->transform_Parent_Toast;
        GameObject* current = nullptr;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (at)
                at(frame);
            step();
            GameObject* now = parent->childCount() > 0 ? parent->child(0) : nullptr;
            // A different object means a new toast. As current starts out null, the first toast
            // always adds an entry before back() is used below.
            if (now && now != current)
                seen.push_back({now->getComponentInChildren<Text>()->text(), frame, 0});
            if (now)
                ++seen.back().frames;
            // An empty frame sets this to null, so the next toast is noticed even if it has the
            // same text or memory address.
            current = now;
            EXPECT_LE(parent->childCount(), 1u) << "one toast at a time, frame " << frame;
        }
        return seen;
    }

    // Points at the component held by the layer from SetUp; the test does not own it.
    jToast* toast = nullptr;
};

struct ToastCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // What happens before each frame, by frame number.
    std::function<void(jToast&, int frame)> requests;
    std::vector<Shown> seen;
};

void PrintTo(const ToastCase& c, std::ostream* out) { *out << c.name; }

class ToastTable : public ToastTest, public ::testing::WithParamInterface<ToastCase> {};

// Frame 0's requests show from frame 0 (after one frame's wait); a toast gone at the end of a frame
// leaves the next frame empty, and the next one waiting shows in the frame after.
const ToastCase TOAST_CASES[] = {
    {"OneToastKeepsItsTwoSeconds",
     [](jToast& t, int f) {
         // Without a length given, a toast stays 2 s: 120 frames, numbers 0 to 119.
         if (f == 0)
             t.showToast("A");
     },
     {{"A", 0, 120}}},
    {"ADelayedToastWaitsItsDelay",
     [](jToast& t, int f) {
         // The half second is 30 frames and frame 0 counts as the first of them, so the toast
         // appears in frame 29.
         if (f == 0)
             t.showToast("A", 1.0f, 0.5f);
     },
     {{"A", 29, 60}}},
    {"ALaterRequestStillReplacesNewsOnScreen",
     [](jToast& t, int f) {
         if (f == 0)
             t.showToast("A");
         // News gives way to later news: A is seen in frames 0 to 29, frame 30 is empty, and B
         // starts in 31.
         if (f == 30)
             t.showToast("B");
     },
     {{"A", 0, 30}, {"B", 31, 120}}},
    {"TwoNewsInOneFrameBothShowInOrder",
     [](jToast& t, int f) {
         if (f == 0) {
             t.showToast("A");
             t.showToast("B", 1.0f);
         }
     },
     {{"A", 0, 120}, {"B", 121, 60}}},
    {"AWarningAfterNewsInOneFrameShowsFirst",
     [](jToast& t, int f) {
         // The warning overtakes news requested before it. It fills frames 0 to 239, 240 is empty,
         // and the news follows in 241 with its full 120.
         if (f == 0) {
             t.showToast(UPGRADED);
             t.showWarning(jToast::MESSAGE_SAVE_FAILING, 4.0f);
         }
     },
     {{jToast::MESSAGE_SAVE_FAILING, 0, 240}, {UPGRADED, 241, 120}}},
    {"SavingFailsAsAnUpgradeCompletes",
     [](jToast& t, int f) {
         if (f == 0) {
             // The event alone brings up the saving warning, with the same 240 frames as the
             // direct call above.
             jGameEvents::saveWritesFailing.raise();
             t.showToast(UPGRADED);
         }
     },
     {{jToast::MESSAGE_SAVE_FAILING, 0, 240}, {UPGRADED, 241, 120}}},
    {"NewsNeverCutsAWarningShort",
     [](jToast& t, int f) {
         if (f == 0)
             t.showWarning(RESTORED, 4.0f);
         // Unlike news, a warning on screen is not replaced: this request waits from frame 60
         // until 241.
         if (f == 60)
             t.showToast(UPGRADED);
     },
     {{RESTORED, 0, 240}, {UPGRADED, 241, 120}}},
    {"WarningsInOneFrameShowInOrderBeforeNews",
     [](jToast& t, int f) {
         if (f == 0) {
             // Warnings keep their own order and go ahead of A: 0 to 239, then 241 to 420, then A
             // from 422.
             t.showToast("A", 1.0f);
             t.showWarning(RESTORED, 4.0f);
             t.showWarning(NO_TIME, 3.0f);
         }
     },
     {{RESTORED, 0, 240}, {NO_TIME, 241, 180}, {"A", 422, 60}}},
    {"AWarningCutsNewsOnScreenShort",
     [](jToast& t, int f) {
         if (f == 0)
             t.showToast("A");
         if (f == 30)
             t.showWarning(NO_TIME, 3.0f);
     },
     {{"A", 0, 30}, {NO_TIME, 31, 180}}},
    {"TheSameTextWaitingIsShownOnce",
     [](jToast& t, int f) {
         if (f == 0) {
             t.showToast("A");
             t.showToast("B");
             // A is still waiting at this point, so the second request for it adds nothing.
             t.showToast("A");
         }
     },
     {{"A", 0, 120}, {"B", 121, 120}}},
    {"TheWarningOnScreenIsNotRepeated",
     [](jToast&, int f) {
         if (f == 0)
             jGameEvents::saveWritesFailing.raise();
         // The repeat neither queues a second warning nor lengthens the first, which still ends
         // after 240 frames.
         if (f == 60)
             jGameEvents::saveWritesFailing.raise();
     },
     {{jToast::MESSAGE_SAVE_FAILING, 0, 240}}},
    {"SavingWorksAgainAfterItFailedInTheSameFrame",
     [](jToast& t, int f) {
         if (f == 0) {
             t.showToast(UPGRADED);
             jGameEvents::saveWritesFailing.raise();
             // The good news does not cancel the failure message. Both count as warnings, so the
             // upgrade waits for 240 and 180 frames and the two empty frames: 422.
             jGameEvents::saveWritesWorking.raise();
         }
     },
     {{jToast::MESSAGE_SAVE_FAILING, 0, 240}, {jToast::MESSAGE_SAVE_WORKING, 241, 180}, {UPGRADED, 422, 120}}},
};
}

TEST_P(ToastTable, EveryNoticeIsSeenForItsTime)
{
    const ToastCase& c = GetParam();
    // 12 s are 720 frames, while the longest case ends after frame 541, so a toast too many would
    // still be caught.
    EXPECT_EQ(watch(12.0, [&](int frame) { c.requests(*toast, frame); }), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Requests, ToastTable, ::testing::ValuesIn(TOAST_CASES),
                         [](const ::testing::TestParamInfo<ToastCase>& p) { return std::string(p.param.name); });

// A message with a number hands its forms to the strip's text, which shows the widest that fits; the same
// message waiting twice shows once, as a plain one does.
TEST_F(ToastTest, AMessageWithANumberKeepsItsFormsAndWaitsAsOne)
{
    // Ordered from the longest form to the shortest; the first also serves as the message's plain
    // text.
    const std::vector<std::string> forms = {"18,271,045,134골드를 획득하였습니다.", "182억 7,104만골드를 획득하였습니다.",
                                            "182.7억골드를 획득하였습니다."};
    std::vector<std::string> formsShown;
    const std::vector<Shown> seen = watch(3.0, [&](int frame) {
        if (frame == 0) {
            toast->showToast(forms, 1.0f);
            toast->showToast(forms, 1.0f);
        }
        // The callback runs before its frame, so frame 1 is the earliest moment at which the strip
        // shown in frame 0 can be read.
        if (frame == 1)
            formsShown = toast->transform_Parent_Toast->child(0)->getComponentInChildren<Text>()->forms();
    });
    // 3 s leave room for a second toast from frame 61, so a repeat that was not merged would show
    // up here.
    EXPECT_EQ(seen, (std::vector<Shown>{{forms[0], 0, 60}}));
    EXPECT_EQ(formsShown, forms);
    EXPECT_EQ(toast->toastMessage, forms[0]);
}

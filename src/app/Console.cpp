/*
 * Drives the game from a text script: run reads one command per line, execute picks the handler by
 * the first word, and the handler works on the game through host_ and answers with a JSON object.
 * Handlers that imitate a player check their target first, queue events on the host's input, then
 * run frames, since the events wait in that queue until a frame takes them. A refused command
 * answers with ok false and a reason, and reading goes on. Between commands the console itself
 * keeps only logCursor_, the place up to which log lines were reported; everything else is read
 * afresh from the host.
 */
#include "app/Console.h"

#include "app/ConsoleHost.h"
#include "app/Json.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ISaveStore.h"
#include "engine/ISaveTransfer.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "platform/ads/LocalAdOverlay.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/LocalBannerView.h"
#include "platform/ads/LocalRewardedAd.h"
#include "platform/store/LocalPurchaseStore.h"
#include "ui/TuvoPlugin.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace {
// advance divides by this to get frames, but checks its limit with a plain 60.0, and MAX_FRAMES
// counts 60 a second too, so a change of rate has to reach all three.
constexpr double FRAME = 1.0 / 60.0;
// One command may run at most this much game time (a day), so a typo cannot hang a script.
constexpr int MAX_FRAMES = 60 * 60 * 60 * 24;

// Words are cut at whitespace with no quoting, so an object path, key or file name holding a space
// cannot be given. A blank line yields an empty list, which execute relies on.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

std::string error(const std::string& message) { return Json().field("ok", false).field("error", message).str(); }

// The whole text must be the number: "12abc" stops early and is refused. from_chars also accepts
// "inf" and "nan", hence the finite test, and takes no leading plus, which moveClock cuts off
// first. A refused text may still have changed out.
bool parseNumber(const std::string& text, double& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// A window size written "540x960"; each side from 1 to MAX_SHOT_SIDE pixels.
bool parseWindowSize(const std::string& text, int& width, int& height)
{
    constexpr int MAX_SHOT_SIDE = 8192;
    // Cuts at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because the second
    // side does not end after its digits.
    std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // An empty side, as in "x960", fails as well, because from_chars finds no digits. The width
    // may already be set when the height is refused, so callers use neither unless the result is
    // true.
    auto side = [](std::string_view digits, int& out) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 1 && out <= MAX_SHOT_SIDE;
    };
    std::string_view all(text);
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

// The result is finished JSON, so it goes in through raw; field would take it as a string. The
// stream keeps its default of six significant digits.
std::string pair(Vec2 v)
{
    std::ostringstream out;
    out << "[" << v.x << "," << v.y << "]";
    return out.str();
}

// Walks the children depth first, one call per object. The active flag is the object's own, so a
// child can read true under a hidden parent. A childless object has no children key at all:
// {"name":"a","active":true}.
std::string treeJson(const GameObject& object)
{
    std::string out =
        "{\"name\":" + Json::quote(object.name()) + ",\"active\":" + (object.activeSelf() ? "true" : "false");
    if (object.childCount() > 0) {
        out += ",\"children\":[";
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            if (i > 0)
                out += ",";
            out += treeJson(*object.child(i));
        }
        out += "]";
    }
    return out + "}";
}

// The overload is picked by the type held in the SaveValue. A new kind of saved value needs an
// overload here, or a place in the list test of valueJson.
std::string scalarJson(bool b) { return b ? "true" : "false"; }
std::string scalarJson(int32_t i) { return std::to_string(i); }
std::string scalarJson(int64_t i) { return std::to_string(i); }
std::string scalarJson(const DateTime& d) { return Json::quote(d.toString()); }

template <class T>
std::string listJson(const std::vector<T>& list)
{
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ",";
        // An element of vector<bool> can be a proxy object instead of a bool; the cast gives
        // scalarJson the exact type to choose by.
        out += scalarJson(static_cast<T>(list[i]));
    }
    return out + "]";
}

// Failed leaves the switch and shares the last return with any value outside the enum. With no
// default label, a compiler can warn when a new outcome is not named here.
std::string outcomeName(ISaveTransfer::Outcome outcome)
{
    switch (outcome) {
    case ISaveTransfer::Outcome::Done: return "done";
    case ISaveTransfer::Outcome::Missing: return "missing";
    case ISaveTransfer::Outcome::NotASave: return "not a save";
    case ISaveTransfer::Outcome::Damaged: return "damaged";
    case ISaveTransfer::Outcome::Newer: return "newer version";
    case ISaveTransfer::Outcome::Failed: break;
    }
    return "failed";
}

std::string valueJson(const SaveValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The test has to be if constexpr: only the matching branch is compiled for each type,
            // and listJson would not compile for a bool or a date.
            if constexpr (std::is_same_v<V, std::vector<bool>> || std::is_same_v<V, std::vector<int32_t>> ||
                          std::is_same_v<V, std::vector<int64_t>>)
                return listJson(v);
            else
                return scalarJson(v);
        },
        value);
}
}

// Ends at the end of input, on the quit command, or when the host wants to quit. The result is 0
// in each case, so a script learns of failed commands from the answers alone.
int Console::run(std::istream& in, std::ostream& out)
{
    std::string line;
    while (std::getline(in, line)) {
        bool quit = false;
        std::string answer = execute(line, quit);
        // Blank lines and # lines get no answer, so a driving program must not wait for one. The
        // flush hands over each answer before the next command is read, which matters when both
        // ends are pipes.
        if (!answer.empty())
            out << answer << '\n' << std::flush;
        // Tested after the answer is written, so the command that ends the session is still
        // answered.
        if (quit || host_.quitRequested())
            break;
    }
    return 0;
}

std::string Console::execute(const std::string& line, bool& quit)
{
    std::vector<std::string> words = split(line);
    // The empty test must come first, since front() on an empty list is undefined. The words
    // themselves are never empty, so looking at the first character is fine.
    if (words.empty() || words.front().front() == '#')
        return {};
    const std::string command = words.front();
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (command == "step")
        return step(args);
    if (command == "advance")
        return advance(args);
    if (command == "tap")
        return tap(args);
    if (command == "drag")
        return drag(args);
    if (command == "key")
        return key(args);
    // Both words share one handler that takes only a flag, so the check for stray arguments is
    // made here.
    if (command == "pause" || command == "resume")
        return args.empty() ? pause(command == "pause") : error(command + " takes no arguments");
    if (command == "clock")
        return moveClock(args);
    if (command == "get")
        return get(args);
    if (command == "tree")
        return tree(args);
    if (command == "screenshot")
        return screenshot(args);
    if (command == "save")
        return save(args);
    if (command == "log")
        return log(args);
    if (command == "video")
        return video(args);
    if (command == "banner")
        return banner(args);
    if (command == "store")
        return store(args);
    if (command == "save-export")
        return saveExport(args);
    if (command == "save-import")
        return saveImport(args);
    if (command == "quit") {
        quit = true;
        return Json().field("ok", true).str();
    }
    return error("unknown command '" + command + "'");
}

std::string Console::frameAnswer(int frames)
{
    // The frames run before the clock is read, so time and now describe the moment after them.
    host_.runFrames(frames);
    return Json()
        .field("ok", true)
        .field("frames", frames)
        .field("time", host_.clock().time())
        .field("now", host_.clock().now().toString())
        .str();
}

std::string Console::step(const std::vector<std::string>& args)
{
    double n = 0;
    // The number is read as a double, so "1e3" is 1000 frames, and 1.5 is caught by comparing with
    // its floor. The range is checked before the cast, because converting a double that does not
    // fit an int is undefined.
    if (args.size() != 1 || !parseNumber(args[0], n) || n < 0 || n != std::floor(n) || n > MAX_FRAMES)
        return error("usage: step N (a whole number of frames, 0 to " + std::to_string(MAX_FRAMES) + ")");
    return frameAnswer(static_cast<int>(n));
}

std::string Console::advance(const std::vector<std::string>& args)
{
    double seconds = 0;
    if (args.size() != 1 || !parseNumber(args[0], seconds) || seconds < 0 || seconds * 60.0 > MAX_FRAMES)
        return error("usage: advance SECONDS (0 to 86400)");
    // Rounds up, so at least the asked time passes: 0.02 s is 1.2 frames and runs 2. The small
    // subtraction absorbs rounding error in the division, so 0.1 s stays 6 frames even if the
    // quotient lands just above 6.
    return frameAnswer(static_cast<int>(std::ceil(seconds / FRAME - 1e-9)));
}

// Returns null and fills message when nothing is found; on success message is left alone. An empty
// path is refused without asking the scene.
GameObject* Console::resolve(const std::string& path, std::string& message)
{
    GameObject* object = path.empty() ? nullptr : host_.scene().find(path);
    if (!object)
        message = "unknown path '" + path + "'";
    return object;
}

std::string Console::tap(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return error("usage: tap PATH");
    std::string message;
    GameObject* object = resolve(args[0], message);
    if (!object)
        return error(message);
    if (!object->activeInHierarchy())
        return error("not shown: '" + args[0] + "'");
    Vec2 point = object->worldPosition();
    // Asks who would receive the tap before any event is queued, so a refused tap leaves the input
    // untouched and runs no frame.
    TapResult aim = host_.scene().resolveTap(point);
    bool reachesObject = false;
    // Climbs from the object hit through its parents, so a tap that lands on a label inside a
    // button counts as reaching the button.
    for (GameObject* o = aim.hit; o; o = o->parent())
        reachesObject = reachesObject || o == object;
    if (!aim.hit)
        return error("nothing to tap at '" + args[0] + "'");
    // Either is enough: the object or something below it was hit, or the object is the one that
    // handles the tap. aim.hit is known to be set here, which path() needs.
    if (!reachesObject && aim.handler != object)
        return error("'" + args[0] + "' is covered by '" + aim.hit->path() + "'");
    if (!aim.handler)
        return error("'" + args[0] + "' takes no taps");
    // Named before the frame: a tapped button may take its own object away (the store's sheet does).
    const std::string hit = aim.handler->path();
    // Press and release are queued together and handled in the same single frame.
    host_.input().pushPointer(PointerEvent::Kind::Down, point);
    host_.input().pushPointer(PointerEvent::Kind::Up, point);
    host_.runFrames(1);
    return Json().field("ok", true).field("hit", hit).field("frames", 1).str();
}

// Takes 12 frames: one for the press, ten for the moves, one for the release. Unlike tap, it does
// not ask what lies at the point, so the answer does not say which object took the drag.
std::string Console::drag(const std::vector<std::string>& args)
{
    constexpr int DRAG_FRAMES = 10;
    double dx = 0.0;
    double dy = 0.0;
    if (args.size() != 3 || !parseNumber(args[1], dx) || !parseNumber(args[2], dy) || !std::isfinite(dx) ||
        !std::isfinite(dy))
        return error("usage: drag PATH DX DY");
    std::string message;
    GameObject* object = resolve(args[0], message);
    if (!object)
        return error(message);
    if (!object->activeInHierarchy())
        return error("not shown: '" + args[0] + "'");
    // Taken once, before any frame runs: the object may follow the pointer, and reading its
    // position again would add that movement to the path.
    const Vec2 from = object->worldPosition();
    const Vec2 delta{static_cast<float>(dx), static_cast<float>(dy)};
    host_.input().pushPointer(PointerEvent::Kind::Down, from);
    host_.runFrames(1);
    for (int frame = 1; frame <= DRAG_FRAMES; ++frame) {
        // Starts at one tenth and ends at exactly 1, so a DX of 100 moves through 10, 20 and so on
        // to 100 before the release there. Without the cast, integer division would give 0 until
        // the last step.
        const float share = static_cast<float>(frame) / DRAG_FRAMES;
        host_.input().pushPointer(PointerEvent::Kind::Move, {from.x + delta.x * share, from.y + delta.y * share});
        host_.runFrames(1);
    }
    host_.input().pushPointer(PointerEvent::Kind::Up, {from.x + delta.x, from.y + delta.y});
    host_.runFrames(1);
    return Json().field("ok", true).field("frames", DRAG_FRAMES + 2).str();
}

std::string Console::key(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0] != "back")
        return error("usage: key back");
    host_.input().pushKeyDown(Key::Back);
    host_.runFrames(1);
    return Json().field("ok", true).field("frames", 1).str();
}

std::string Console::pause(bool paused)
{
    // The change is queued like any other input, so the frame run next is what delivers it.
    host_.input().pushPause(paused);
    host_.runFrames(1);
    return Json().field("ok", true).field("frames", 1).str();
}

std::string Console::moveClock(const std::vector<std::string>& args)
{
    double seconds = 0;
    // The plus is required and something must follow it: "+3600" is parsed as 3600, while "3600"
    // and "+" get the usage text.
    if (args.size() != 1 || args[0].size() < 2 || args[0][0] != '+' || !parseNumber(args[0].substr(1), seconds))
        return error("usage: clock +SECONDS");
    // No frame runs here; a script has to step afterwards for the game to run under the new time.
    if (!host_.clock().moveDevice(seconds))
        return error("clock: the device clock would leave the years 1970 to 9999; it stays at " +
                     host_.clock().now().toString());
    return Json().field("ok", true).field("now", host_.clock().now().toString()).str();
}

std::string Console::get(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return error("usage: get PATH");
    std::string message;
    GameObject* object = resolve(args[0], message);
    if (!object)
        return error(message);
    Json json;
    // These fields are present for every object. active also takes the parents into account,
    // activeSelf does not, so the two differ for an enabled object under a hidden parent.
    json.field("ok", true)
        .field("path", object->path())
        .field("active", object->activeInHierarchy())
        .field("activeSelf", object->activeSelf())
        .raw("position", pair(object->worldPosition()))
        .raw("size", pair(object->size()));
    // From here on a field appears only if the object has that component, so a missing key means a
    // missing component. An image without a sprite still answers, with an empty sprite name.
    if (auto* text = object->getComponent<Text>())
        json.field("text", text->text());
    if (auto* image = object->getComponent<Image>()) {
        json.field("sprite", image->sprite() ? image->sprite()->name : std::string{});
        json.field("fill", static_cast<double>(image->fillAmount()));
    }
    if (auto* slider = object->getComponent<Slider>())
        json.field("slider", static_cast<double>(slider->value()));
    if (auto* button = object->getComponent<Button>())
        json.field("interactable", button->interactable());
    return json.str();
}

std::string Console::tree(const std::vector<std::string>& args)
{
    if (args.size() > 1)
        return error("usage: tree [PATH]");
    const GameObject* object = &host_.scene().root();
    if (!args.empty()) {
        std::string message;
        object = resolve(args[0], message);
        if (!object)
            return error(message);
    }
    return Json().field("ok", true).raw("tree", treeJson(*object)).str();
}

std::string Console::screenshot(const std::vector<std::string>& args)
{
    int width = 0;
    int height = 0;
    // Without a size both sides stay 0 and are passed on so. parseWindowSize accepts nothing below
    // 1, so 0 cannot be confused with a size that was asked for.
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !parseWindowSize(args[1], width, height)))
        return error("usage: screenshot FILE [WIDTHxHEIGHT]");
    if (!host_.writeScreenshot(args[0], width, height))
        return error("could not write '" + args[0] + "'");
    return Json().field("ok", true).field("file", args[0]).str();
}

// Only reads: it shows what the save store holds under the key and writes nothing.
std::string Console::save(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return error("usage: save KEY");
    auto value = host_.saveStore().load(args[0]);
    if (!value)
        return error("no saved value under '" + args[0] + "'");
    return Json().field("ok", true).field("key", args[0]).raw("value", valueJson(*value)).str();
}

std::string Console::log(const std::vector<std::string>& args)
{
    if (args.size() > 1 || (args.size() == 1 && args[0] != "all"))
        return error("usage: log [all]");
    const auto& history = Log::history();
    std::size_t from = args.empty() ? std::min(logCursor_, history.size()) : 0;
    std::string list = "[";
    for (std::size_t i = from; i < history.size(); ++i) {
        if (i > from)
            list += ",";
        list += Json::quote(history[i]);
    }
    // Moved after "log all" too, so a plain log that follows lists only lines added since.
    logCursor_ = history.size();
    return Json().field("ok", true).raw("lines", list + "]").str();
}

std::string Console::videoAnswer()
{
    LocalRewardedAd* shown = host_.ads().videoOnScreen();
    return Json()
        .field("ok", true)
        .field("state", host_.ads().videoState())
        .field("secondsLeft", shown ? shown->secondsLeft() : 0.0)
        .str();
}

std::string Console::video(const std::vector<std::string>& args)
{
    if (args.size() > 1 || (args.size() == 1 && args[0] != "finish" && args[0] != "close"))
        return error("usage: video [finish|close]");
    // Without an argument the state is reported even when no video plays; only finish and close
    // need one on the screen.
    if (args.empty())
        return videoAnswer();
    LocalRewardedAd* shown = host_.ads().videoOnScreen();
    if (!shown)
        return error("no video plays");
    if (args[0] == "finish")
        shown->finish();
    else if (shown->overlay())
        shown->overlay()->button_Close->click();
    // The reward, handed to the main thread, lands in the next frame.
    host_.runFrames(1);
    // Looks the video up again instead of using shown, which the frame may have ended.
    return videoAnswer();
}

std::string Console::banner(const std::vector<std::string>& args)
{
    TuvoPlugin* plugin = TuvoPlugin::instance();
    // A missing plugin is reported ahead of wrong usage, and must be caught before any of the
    // calls below go through the pointer.
    if (args.size() != 1 || !plugin)
        return error(plugin ? "usage: banner request|show|hide|destroy" : "no ad wrapper in the scene");
    const std::string& action = args[0];
    if (action == "request")
        plugin->RequestBannerAd();
    else if (action == "show")
        plugin->ShowBannerAds();
    else if (action == "hide")
        plugin->HideBannerAds();
    else if (action == "destroy")
        plugin->DestroyBannerAd();
    else
        return error("usage: banner request|show|hide|destroy");
    const LocalBannerView* view = host_.ads().banner();
    // The order decides the word: a destroyed view is "none" whatever else it reports, and
    // "hidden" is left for one that is loaded, has not failed and is not shown. No frame has run
    // since the action, so this is the state straight after it.
    std::string state = !view || view->isDestroyed() ? "none"
        : view->isShown()                            ? "shown"
        : view->hasFailed()                          ? "failed"
        : !view->isLoaded()                          ? "loading"
                                                     : "hidden";
    return Json().field("ok", true).field("state", state).str();
}

std::string Console::store(const std::vector<std::string>& args)
{
    LocalPurchaseStore& store = host_.purchases();
    // With no arguments neither branch is taken and the settings are only reported; after "fail
    // on" the answer already shows the new setting.
    if (args.size() == 2 && args[0] == "fail" && (args[1] == "on" || args[1] == "off"))
        store.setFailPurchases(args[1] == "on");
    else if (!args.empty())
        return error("usage: store [fail on|off]");
    return Json()
        .field("ok", true)
        .field("sheet", store.sheet() != nullptr)
        .field("failPurchases", store.failPurchases())
        .str();
}

std::string Console::saveExport(const std::vector<std::string>& args)
{
    if (args.size() > 1)
        return error("usage: save-export [PATH]");
    // An omitted path is passed on as an empty string, so the answer's own path, not the argument,
    // tells where the save went.
    const ISaveTransfer::Answer answer = host_.saveTransfer().exportSave(args.empty() ? std::string{} : args[0]);
    if (answer.outcome != ISaveTransfer::Outcome::Done)
        return error("could not export the save to '" + answer.path + "'");
    return Json().field("ok", true).field("file", answer.path).str();
}

std::string Console::saveImport(const std::vector<std::string>& args)
{
    // Only the exact word force as the second argument counts; any other second word gets the
    // usage text instead of being ignored.
    const bool force = args.size() == 2 && args[1] == "force";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !force))
        return error("usage: save-import PATH [force]");
    // A copy that has come less far would throw progress away: only when asked for by name.
    if (!force && host_.saveTransfer().checkImport(args[0]).lessProgress)
        return error("refused '" + args[0] + "': less progress than the current game (add 'force' to import it)");
    const ISaveTransfer::Answer answer = host_.saveTransfer().importSave(args[0]);
    // A refused import returns here, before the frame that would carry out the replacement.
    if (answer.outcome != ISaveTransfer::Outcome::Done)
        return error("refused '" + args[0] + "': " + outcomeName(answer.outcome));
    // The save is replaced at the end of this frame and the game starts again from it.
    host_.runFrames(1);
    return Json().field("ok", true).field("file", answer.path).field("frames", 1).str();
}

/*
 * Drives the game through its text console and its command line, and checks the answers, the exit
 * codes and the save left behind. Most tests hand a whole script to runConsole, which starts the
 * real program on a temporary save and returns its output line by line; answers are then matched
 * to commands by index. ConsoleVideoTest runs the game inside the test process instead, because
 * its tests need to start a video or react to one answer before giving the next command. Fixed
 * seeds and clocks are what make exact gold, times and transcripts comparable.
 */
#include "app/Console.h"
#include "app/GameApp.h"
#include "support/HeadlessOptions.h"
#include "support/SaveFiles.h"
#include "support/SeenOpeningSave.h"
#include "support/TimeServiceProcess.h"
#include "ui/TuvoPlugin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct ConsoleRun {
    std::vector<std::string> lines;
    // Stays -1 when the program could not be started or was ended by a signal, so a check for 0
    // also catches those cases.
    int exitCode = -1;
};

// SeenOpening has the tutorials done as well, SeenOpeningOnly still meets the lessons, and New
// gets no prepared save.
enum class Player { SeenOpening, SeenOpeningOnly, New };

// Runs the real program's console with `script` on stdin; stderr (the log) is dropped. Unless asked for a
// new player, the save is that of one who has seen the opening story (and every tutorial, unless asked);
// `edit` adds to it before the run.
ConsoleRun runConsole(const std::string& script, const std::string& extraFlags = "",
                      Player player = Player::SeenOpening, const std::function<void(SqliteSaveStore&)>& edit = {})
{
    // The process id keeps test programs running side by side apart. Runs within one process share
    // the name, which works because each removes the folder before it returns.
    auto dir = std::filesystem::temp_directory_path() / ("df-console-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    if (player != Player::New)
        writeSeenOpeningSave(dir / "save.db", player == Player::SeenOpening);
    // The inner scope closes the store before the game opens the same file.
    if (edit) {
        SqliteSaveStore store(dir / "save.db");
        edit(store);
    }
    auto scriptFile = dir / "script.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the shell reads it.
    std::ofstream(scriptFile) << script;
    std::string command = std::string(DF_BINARY) +
        " --headless --console --seed 3 --clock \"2026-12-23 09:00:00\" --save " + (dir / "save.db").string() + " " +
        extraFlags + " < " + scriptFile.string() + " 2>/dev/null";
    ConsoleRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[1 << 16];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        // A long answer, such as a tree, can exceed the buffer and arrive in pieces; they are
        // joined until the newline shows up. Text after the last newline is not kept.
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dir);
    return run;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test.
bool isOk(const std::string& line) { return line.rfind("{\"ok\":true", 0) == 0; }
bool isError(const std::string& line) { return line.rfind("{\"ok\":false,\"error\":\"", 0) == 0; }
}

TEST(ConsoleTest, EveryCommandAnswersOneLineAndBadLinesGetErrors)
{
    ConsoleRun run = runConsole("step 2\n"
                                "advance 0.5\n"
                                "bogus\n"
                                "step -1\n"
                                "step x\n"
                                "get No/Such/Path\n"
                                "tap\n"
                                "key front\n"
                                "clock 5\n"
                                "clock +3600\n"
                                "tree Canvas/HUD\n"
                                "get Canvas/HUD\n"
                                "# a comment gets no answer\n"
                                "\n"
                                "pause\n"
                                "resume\n"
                                "key back\n"
                                "log\n");
    ASSERT_EQ(run.exitCode, 0);
    // The script has 18 lines; the comment and the blank line get no answer, which leaves 16.
    ASSERT_EQ(run.lines.size(), 16u);
    // Indexed by answer, not by script line. Answers 2 to 8 are the errors, from the unknown
    // command to the clock value without a sign.
    const bool expectOk[] = {true,  true, false, false, false, false, false, false,
                             false, true, true,  true,  true,  true,  true,  true};
    for (std::size_t i = 0; i < run.lines.size(); ++i)
        EXPECT_EQ(expectOk[i] ? isOk(run.lines[i]) : isError(run.lines[i]), true) << i << ": " << run.lines[i];
    EXPECT_NE(run.lines[0].find("\"frames\":2"), std::string::npos);
    // Half a second is 30 frames, so the console advances at 60 frames a second.
    EXPECT_NE(run.lines[1].find("\"frames\":30"), std::string::npos);
    EXPECT_NE(run.lines[2].find("unknown command 'bogus'"), std::string::npos);
    // An hour on top of the 09:00:00 start. The 32 frames run before it are about half a second,
    // too little to change the seconds shown.
    EXPECT_NE(run.lines[9].find("2026-12-23 10:00:00"), std::string::npos) << run.lines[9];
    EXPECT_NE(run.lines[10].find("\"name\":\"HUD\""), std::string::npos);
}

TEST(ConsoleTest, TapGoesThroughHitTestingSoCoveredAndHiddenButtonsAnswerErrors)
{
    ConsoleRun run = runConsole("tap Canvas/HUD/TopBar/button_Gem\n"
                                "tap Canvas/object_NewProductPopup/Panel/button_CloseNewPopup\n"
                                "advance 8\n"
                                "tap Canvas/HUD/TopBar/button_Gem\n"
                                "quit\n"
                                "step 1\n");
    ASSERT_EQ(run.exitCode, 0);
    // Six commands but five answers: quit ends the run, so the step after it is not carried out.
    ASSERT_EQ(run.lines.size(), 5u);
    // The intro cover lies over the HUD during start-up.
    EXPECT_TRUE(isError(run.lines[0])) << run.lines[0];
    EXPECT_NE(run.lines[0].find("object_Intro"), std::string::npos) << run.lines[0];
    // A button in a closed popup is refused for being hidden, a different reason from the covered
    // one above.
    EXPECT_TRUE(isError(run.lines[1])) << run.lines[1];
    EXPECT_NE(run.lines[1].find("not shown"), std::string::npos);
    // The very tap refused at first succeeds eight seconds later, once the cover is gone.
    EXPECT_TRUE(isOk(run.lines[3])) << run.lines[3];
    EXPECT_NE(run.lines[3].find("\"hit\":\"Canvas/HUD/TopBar/button_Gem\""), std::string::npos);
    EXPECT_EQ(run.lines[4], "{\"ok\":true}");
}

TEST(ConsoleTest, ANewPlayersOpeningStoryCoversTheHudUntilItIsTappedThrough)
{
    ConsoleRun run = runConsole("advance 8\n"
                                "tap Canvas/HUD/TopBar/button_Gem\n"
                                "get Canvas/DialogueLayer/object_DialoguePopup/DialogueItem_1/object_DialogueBox\n",
                                "", Player::New);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    // Eight seconds are enough to free the HUD for a player who has seen the story; here the story
    // still lies over it and is named in the answer.
    EXPECT_TRUE(isError(run.lines[1])) << run.lines[1];
    EXPECT_NE(run.lines[1].find("image_Captured"), std::string::npos) << run.lines[1];
    EXPECT_TRUE(isOk(run.lines[2])) << run.lines[2];
}

TEST(ConsoleTest, ScreenshotWritesAPngAndGetReadsWidgets)
{
    // Kept outside the folder of runConsole, which is deleted before the test can look at the
    // picture.
    auto png = std::filesystem::temp_directory_path() / ("df-shot-" + std::to_string(::getpid()) + ".png");
    ConsoleRun run =
        runConsole("advance 8\nget Canvas/HUD/TopBar/button_Gold/text_Gold\nscreenshot " + png.string() + "\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_NE(run.lines[1].find("\"text\":\"500\""), std::string::npos) << run.lines[1];
    EXPECT_TRUE(isOk(run.lines[2])) << run.lines[2];
    ASSERT_TRUE(std::filesystem::exists(png));
    // Only rules out an empty or stunted file; what the picture shows is not compared.
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
    std::filesystem::remove(png);
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& png)
{
    std::ifstream in(png, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and the type of the IHDR chunk at 4
    // bytes each, so the width sits at byte 16 and the height at 20. A file that cannot be read
    // leaves zeros, a size no caller expects.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        // PNG numbers are stored high byte first: the bytes 0, 0, 2, 208 give 2 x 256 + 208 = 720.
        // Each byte is widened before the shift so that a high byte of 128 or more does not
        // overflow a signed int.
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 |
            uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

TEST(ConsoleTest, ScreenshotDrawsTheFrameAtAnAskedWindowSize)
{
    auto dir = std::filesystem::temp_directory_path() / ("df-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Shot {
        std::string size;
        uint32_t width;
        uint32_t height;
    };
    // An empty size stands for the default window. It comes after two asked sizes and before a
    // repeated one, which shows that a size holds for its own screenshot only.
    const Shot shots[] = {{"540x960", 540, 960}, {"800x1400", 800, 1400}, {"", 720, 1280}, {"540x960", 540, 960}};
    std::string script = "advance 8\n";
    for (std::size_t i = 0; i < std::size(shots); ++i)
        script += "screenshot " + (dir / (std::to_string(i) + ".png")).string() + " " + shots[i].size + "\n";
    // Missing halves, a zero, a third part, a negative and an oversized number: seven ways to get
    // the size wrong.
    for (const char* wrong : {"540", "540x", "x960", "0x960", "540x960x2", "-540x960", "99999x960"})
        script += "screenshot " + (dir / "wrong.png").string() + " " + wrong + "\n";
    ConsoleRun run = runConsole(script);
    ASSERT_EQ(run.exitCode, 0);
    // One answer for the advance, four for the good sizes and seven for the wrong ones, 12 in all.
    ASSERT_EQ(run.lines.size(), 1 + std::size(shots) + 7);
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE("screenshot " + shots[i].size);
        EXPECT_TRUE(isOk(run.lines[1 + i])) << run.lines[1 + i];
        EXPECT_EQ(pngSize(dir / (std::to_string(i) + ".png")), std::make_pair(shots[i].width, shots[i].height));
    }
    for (std::size_t i = 1 + std::size(shots); i < run.lines.size(); ++i)
        EXPECT_TRUE(isError(run.lines[i])) << run.lines[i];
    // The wrong commands all name this one path, so its absence shows that none of them wrote a
    // picture.
    EXPECT_FALSE(std::filesystem::exists(dir / "wrong.png"));
    std::filesystem::remove_all(dir);
}

TEST(ConsoleTest, VideoAndBannerCommandsFollowTheAdNetworkWithItsSettingsFromTheEnvironment)
{
    // The same query is made before and after start-up, because the first video is loaded without
    // being asked for by the script. The banner then goes through its whole life from request to
    // destroy, with a tab's position read while it is shown and again while it is hidden.
    ConsoleRun run = runConsole("video\n"
                                "advance 8\n"
                                "video\n"
                                "video finish\n"
                                "video close\n"
                                "video rewind\n"
                                "banner\n"
                                "banner request\n"
                                "advance 2.1\n"
                                "banner show\n"
                                "get Canvas/HUD/TabBar/button_Tab_Supply\n"
                                "banner hide\n"
                                "get Canvas/HUD/TabBar/button_Tab_Supply\n"
                                "banner destroy\n");
    ASSERT_EQ(run.lines.size(), 14u);
    EXPECT_EQ(run.lines[0], "{\"ok\":true,\"state\":\"none\",\"secondsLeft\":0}") << "nothing asked for yet";
    EXPECT_EQ(run.lines[2], "{\"ok\":true,\"state\":\"ready\",\"secondsLeft\":0}");
    for (int i : {3, 4})
        EXPECT_EQ(run.lines[i], "{\"ok\":false,\"error\":\"no video plays\"}");
    // An unknown word after video, and banner with no word at all.
    for (int i : {5, 6})
        EXPECT_TRUE(isError(run.lines[i])) << run.lines[i];
    EXPECT_EQ(run.lines[7], "{\"ok\":true,\"state\":\"loading\"}");
    EXPECT_EQ(run.lines[9], "{\"ok\":true,\"state\":\"shown\"}");
    // The tabs stand 112 units higher while the banner shows.
    EXPECT_NE(run.lines[10].find("\"position\":[-270,-453]"), std::string::npos) << run.lines[10];
    EXPECT_EQ(run.lines[11], "{\"ok\":true,\"state\":\"hidden\"}");
    EXPECT_NE(run.lines[12].find("\"position\":[-270,-565]"), std::string::npos) << run.lines[12];
    EXPECT_EQ(run.lines[13], "{\"ok\":true,\"state\":\"none\"}");

    // The game is started as a child process and inherits this variable. It is removed right after
    // the run so that later tests load their ads normally.
    setenv("DOUGHFACTORY_ADS_LOAD_DELAY", "never", 1);
    ConsoleRun never = runConsole("advance 30\nvideo\n");
    unsetenv("DOUGHFACTORY_ADS_LOAD_DELAY");
    ASSERT_EQ(never.lines.size(), 2u);
    // Still loading after 30 seconds, although the normal setting was ready within 8.
    EXPECT_EQ(never.lines[1], "{\"ok\":true,\"state\":\"loading\",\"secondsLeft\":0}");
}

namespace {
// The console over the game in this process, so a test can start a video as a feature would.
class ConsoleVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("df-console-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeSeenOpeningSave(dir / "save.db");
        // The app has to be started before a console is built on it, and the eight seconds that
        // follow carry it past the intro, so tests begin with a HUD that can be tapped.
        app = std::make_unique<GameApp>(headlessOptions(dir / "save.db", 3));
        ASSERT_TRUE(app->start());
        console = std::make_unique<Console>(*app);
        run("advance 8");
    }
    void TearDown() override
    {
        // The console was built on a reference to the app, so it goes first; the save folder goes
        // last, once nothing uses it.
        console.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::string run(const std::string& line)
    {
        // Required by execute but not looked at, since no test of this fixture sends quit.
        bool quit = false;
        return console->execute(line, quit);
    }
    void startVideo()
    {
        // Counting the calls, rather than setting a flag, lets a test notice a reward paid twice.
        TuvoPlugin::instance()->ShowVideoAds([this] { ++rewards; });
    }

    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Console> console;
    int rewards = 0;
};
}

TEST_F(ConsoleVideoTest, FinishEarnsTheRewardOnceAndCloseEndsTheVideo)
{
    startVideo();
    run("advance 5");
    // Ten seconds are left after five, so the whole video lasts 15.
    EXPECT_EQ(run("video"), "{\"ok\":true,\"state\":\"playing\",\"secondsLeft\":10}");
    EXPECT_EQ(run("get AdOverlay/text_Countdown").find("\"text\":\"보상까지 10초\"") != std::string::npos, true);
    EXPECT_EQ(run("video finish"), "{\"ok\":true,\"state\":\"earned\",\"secondsLeft\":0}");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(run("video finish"), "{\"ok\":true,\"state\":\"earned\",\"secondsLeft\":0}");
    EXPECT_EQ(rewards, 1) << "finishing again pays nothing more";
    EXPECT_TRUE(isOk(run("video close")));
    // Closing removes the overlay from the scene altogether, so its path is unknown rather than
    // merely hidden.
    EXPECT_EQ(run("get AdOverlay"), "{\"ok\":false,\"error\":\"unknown path 'AdOverlay'\"}");
    EXPECT_EQ(run("video close"), "{\"ok\":false,\"error\":\"no video plays\"}");
}

TEST_F(ConsoleVideoTest, CloseBeforeTheEndEarnsNothingAndTapsOnTheGameAreCovered)
{
    startVideo();
    run("step 1");
    std::string covered = run("tap Canvas/HUD/TabBar/button_Tab_Supply");
    EXPECT_NE(covered.find("is covered by 'AdOverlay"), std::string::npos) << covered;
    EXPECT_EQ(run("video close"), "{\"ok\":true,\"state\":\"none\",\"secondsLeft\":0}");
    // Longer than the 15 seconds of the video, so a countdown still running after the close would
    // have paid by now.
    run("advance 20");
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(isOk(run("tap Canvas/HUD/TabBar/button_Tab_Supply")));
}

TEST(HeadlessRunTest, FirstLaunchWritesTheDefaultsReadableWithTheSqliteTool)
{
    auto dir = std::filesystem::temp_directory_path() / ("df-first-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto save = (dir / "save.db").string();
    // No console and no prepared save: 120 frames of plain running must be enough to write the
    // defaults.
    std::string run = std::string(DF_BINARY) + " --headless --frames 120 --seed 1 --save " + save + " 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);

    // Each row comes out as key=type=value. The statement is in double quotes for the shell
    // because the SQL needs single quotes inside it. The sqlite3 tool has to be on the path.
    std::string query = "sqlite3 " + save +
        " \"select key||'='||type||'='||value from save where key in ('USER_DATA_GOLD','USER_DATA_GEM',"
        "'USER_DATA_MAXEXP','SUPPLY_ITEM_STATE','SALE_ITEM_LEVEL','TABLE_LEVELS_1') order by key\"";
    FILE* pipe = popen(query.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    std::filesystem::remove_all(dir);

    EXPECT_NE(out.find("USER_DATA_GOLD=int64=500\n"), std::string::npos) << out;
    EXPECT_NE(out.find("USER_DATA_GEM=int32=0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("USER_DATA_MAXEXP=int32=40\n"), std::string::npos) << out;
    // Lists are matched by their first entries only, so their length is left open; the table
    // levels below are matched whole.
    EXPECT_NE(out.find("SUPPLY_ITEM_STATE=bool[]=[1,0"), std::string::npos) << out;
    EXPECT_NE(out.find("SALE_ITEM_LEVEL=int32[]=[1,0"), std::string::npos) << out;
    EXPECT_NE(out.find("TABLE_LEVELS_1=int32[]=[1,1,1,1,1,1,1,1]\n"), std::string::npos) << out;
}

TEST(HeadlessRunTest, DataCheckerPassesTheShippedDataAndNamesABrokenCopy)
{
    std::string ok = std::string(DF_BINARY) + " --check-data " + DF_ASSETS_DIR + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(ok.c_str()), 0);

    auto dir = std::filesystem::temp_directory_path() / ("df-broken-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would make the copy fail on files that
    // already exist.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(DF_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / "xml" / "PetItemData.xml");
    // Only stderr is dropped here, so the name of the broken file has to appear on standard
    // output.
    std::string broken = std::string(DF_BINARY) + " --check-data " + dir.string() + " 2>/dev/null";
    FILE* pipe = popen(broken.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    int status = pclose(pipe);
    std::filesystem::remove_all(dir);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("PetItemData.xml"), std::string::npos) << out;
}

TEST(HeadlessRunTest, TenMinutesLeftAloneSellDoughAndTheSameSeedPlaysTheSameGame)
{
    const std::string script = "advance 600\nsave USER_DATA_GOLD\nsave USER_DATA_EXP\nsave SALE_ITEM_COUNT\n";
    ConsoleRun first = runConsole(script);
    ConsoleRun second = runConsole(script);
    ASSERT_EQ(first.lines.size(), 4u);
    // Whole answers are compared, so gold, experience and sales must all agree between the two
    // runs.
    EXPECT_EQ(first.lines, second.lines);
    const std::string& gold = first.lines[1];
    auto at = gold.find("\"value\":");
    ASSERT_NE(at, std::string::npos) << gold;
    // The searched text is 8 characters long, so the number starts at + 8, and stoll stops at the
    // first character that is no digit. 500 is the gold a new game starts with.
    EXPECT_GT(std::stoll(gold.substr(at + 8)), 500) << gold;
    EXPECT_TRUE(isOk(first.lines[2])) << first.lines[2];
}

namespace {
// Owns a file descriptor for one test.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        // A failed inotify_init1 gives -1, which must not be closed.
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Two owners of one descriptor would close it twice, and the second close could hit a number
    // already in use again.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Blocks until the watched folder's file `name` is written; false when nothing writes it any more. The
// limit only keeps a game that stopped writing from hanging the test; no answer depends on it.
bool waitForWrite(int watch, const std::string& name)
{
    // Five minutes for each wait, not for the whole call: events for other files start it afresh.
    constexpr int HANG_GUARD_MS = 5 * 60 * 1000;
    // The buffer is read as inotify_event structures below, so it needs their alignment.
    alignas(inotify_event) char events[4096];
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, HANG_GUARD_MS) <= 0)
            return false;
        const ssize_t length = ::read(watch, events, sizeof events);
        if (length <= 0)
            return false;
        // One read can return several events back to back. Events still unread when the name
        // matches are dropped, which loses nothing because the caller reads the save afresh.
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // An event about the folder itself carries no name and has length 0.
            if (event->len > 0 && name == event->name)
                return true;
            // The length counts the name with its padding, so header plus length leads to the next
            // event.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
}

TEST(HeadlessRunTest, ATerminatedGameSavesTheGoldItHasEarned)
{
    auto dir = std::filesystem::temp_directory_path() / ("df-term-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto save = dir / "save.db";
    writeSeenOpeningSave(save);
    // So many frames that the run does not finish by itself before the signal.
    std::vector<std::string> args{DF_BINARY, "--headless", "--frames", "100000000",
                                  "--seed",  "4",          "--save",   save.string()};
    // These pointers lead into the strings of args, which must stay unchanged until the process is
    // spawned; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const FileDescriptor watch{::inotify_init1(IN_CLOEXEC)};
    ASSERT_GE(watch.get(), 0);
    // The watch is set before the game starts, so not even its first write is missed.
    ASSERT_GE(::inotify_add_watch(watch.get(), dir.c_str(), IN_MODIFY), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, DF_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Terminated once it has earned: the save is read again at each write the game makes to it.
    long long earned = 0;
    // SQLite puts new commits in the write-ahead log first, so that file, not save.db, shows when
    // something was saved. The loop also ends when the wait gives up, leaving earned at 500 or
    // less.
    while (earned <= 500 && waitForWrite(watch.get(), "save.db-wal"))
        earned = SaveFiles::savedGold(save).value_or(0);
    // Sent even when nothing was earned, and the checks wait until after the clean-up, so a
    // failing test leaves neither a process nor a folder behind.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long kept = SaveFiles::savedGold(save).value_or(0);
    std::filesystem::remove_all(dir);
    ASSERT_GT(earned, 500) << "the game never earned";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM ends the run at its next frame";
    // The game may earn more between the last reading and the signal, so the final gold can be
    // higher but not lower.
    EXPECT_GE(kept, earned) << "the gold earned is kept when the game is stopped";
}

TEST(ConsoleTest, AScriptFinishesTheFirstTutorialByTappingWhatItPointsAt)
{
    // The wait after each tap gives the next step time to appear before it is tapped in turn.
    const std::string next = "tap Canvas/TutorialLayer/object_Tutorial/object_Ment/object_Next\nadvance 2.2\n";
    std::string script = "advance 11\n";
    // Steps 101 to 107 go on by the next button; after them the lesson waits for the table's
    // upgrade button, and later for the one in the popup it opens.
    for (int step = 101; step <= 107; ++step)
        script += next;
    script += "tap Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/ProductTable_1/object_Active/button_Upgrade\n"
              "advance 2.2\n" +
        next + "advance 1\n" +
        "tap Canvas/TableUpgradeLayer/object_TableUpgrade/Panel/Content/scroll_UpgradeBox/Content/UpgradeBox_1/"
        "object_Slot/button_Upgrade\nadvance 2.2\n" +
        next + next + "advance 1\n" + next + "save USER_DATA_TUTORIAL_1\n";
    ConsoleRun run = runConsole(script, "", Player::SeenOpeningOnly);
    ASSERT_FALSE(run.lines.empty());
    // A tap that lands on the blocking overlay answers an error, so this loop also checks that
    // each tap was made at the step that allows it.
    for (const std::string& line : run.lines)
        EXPECT_TRUE(isOk(line)) << line;
    EXPECT_EQ(run.lines.back(), "{\"ok\":true,\"key\":\"USER_DATA_TUTORIAL_1\",\"value\":true}");
}

// Uses the fixture for its game in the test process, not for a video: each answer is checked
// before the next command is given.
TEST_F(ConsoleVideoTest, ADragScrollsAListSoItsLowerRowsCanBeTapped)
{
    const std::string list =
        "Canvas/TableUpgradeLayer/object_TableUpgrade/Panel/Content/scroll_UpgradeBox/Content/";
    ASSERT_TRUE(isOk(run("tap Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/ProductTable_1/object_Active/"
                         "button_Upgrade")));
    run("advance 1");
    const std::string lowest = "tap " + list + "UpgradeBox_8/object_Slot/button_Upgrade";
    // The same tap is tried before and after the drag, so only the scrolling can explain the
    // change.
    EXPECT_FALSE(isOk(run(lowest))) << "the lowest row starts below the list's window";
    EXPECT_TRUE(isOk(run("drag " + list + "UpgradeBox_4 0 600")));
    run("advance 1");
    EXPECT_TRUE(isOk(run(lowest)));
    // The word inf reads as a floating-point number, so it has to be refused separately from plain
    // bad text.
    EXPECT_FALSE(isOk(run("drag " + list + "UpgradeBox_4 0 inf")));
}

// A clock the game cannot carry (outside the years 1970 to 9999) is refused, never carried into timers.
TEST(ConsoleTest, AClockMoveOffTheCalendarIsAnErrorAndLeavesTheClock)
{
    // Two moves far beyond any date, then one of 2.6e11 seconds, about 8,200 years, which passes
    // the year 9999 only narrowly.
    ConsoleRun run = runConsole("clock +1e300\n"
                                "clock -1e300\n"
                                "clock +2.6e11\n"
                                "step 1\n");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(isError(run.lines[i])) << run.lines[i];
    EXPECT_NE(run.lines[0].find("1970 to 9999; it stays at 2026-12-23 09:00:00"), std::string::npos) << run.lines[0];
    // The step shows that the clock itself did not move, beyond what the error message claims. The
    // match stops at the seconds, so the rest of the answer is left open.
    EXPECT_NE(run.lines[3].find("\"now\":\"2026-12-23 09:00:00"), std::string::npos) << run.lines[3];
}

TEST(HeadlessRunTest, AStartClockOffTheCalendarIsRefusedWithAClearMessage)
{
    const auto dir = std::filesystem::temp_directory_path() / ("df-clock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // One second before the range, one second after it, and one date well outside.
    for (const char* clock : {"1969-12-31 23:59:59", "10000-01-01 00:00:00", "1900-01-01 00:00:00"}) {
        SCOPED_TRACE(clock);
        // The order of the redirections matters: stderr is first joined to the pipe, then standard
        // output alone is thrown away.
        const std::string command = std::string(DF_BINARY) + " --headless --frames 1 --save " +
            (dir / "save.db").string() + " --clock '" + clock + "' 2>&1 >/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string stderrText;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe))
            stderrText += buffer;
        const int status = pclose(pipe);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        EXPECT_NE(stderrText.find("--clock needs \"YYYY-MM-DD HH:MM:SS\" between the years 1970 and 9999, got '" +
                                  std::string(clock) + "'"),
                  std::string::npos)
            << stderrText;
        EXPECT_FALSE(std::filesystem::exists(dir / "save.db")) << "a refused start touches no save";
    }
    std::filesystem::remove_all(dir);
}

// The time service answers on the real clock, but each frame waits for the answers asked before it: the
// answer reaches the game at the same frame on every run, so the cover, the offline reward and the gold
// follow the script alone.
TEST(ConsoleTest, AScriptWithTheTimeServiceGivesTheSameAnswersOnEveryRun)
{
    constexpr const char* OFFLINE = "Canvas/OfflineRewardLayer/object_OfflineRewardPopup";
    // Factory 1 at level 2, settled two and a half hours before the service's clock.
    const auto awayAtLevel15 = [](SqliteSaveStore& store) {
        store.save("USER_DATA_LEVEL", int32_t{15});
        store.save("USER_DATA_GOLD", int64_t{1000});
        store.save("TABLE_COUNT", int32_t{3});
        // Five factories, of which only the first is owned.
        store.save("SUPPLY_FACTORY_LEVEL", std::vector<int32_t>{2, 0, 0, 0, 0});
        // Three and a half hours would be too many: from 06:30 to the service's 09:00 are 150
        // minutes, the number the reward below is reckoned with.
        store.save("SUPPLY_FACTORY_TIME", *DateTime::parse("2026-12-23 06:30:00"));
    };
    std::string script;
    // 600 frames are ten seconds. Asking for the cover and the popup after each frame puts the
    // exact frame at which one goes and the other comes into the transcript.
    for (int frame = 0; frame < 600; ++frame)
        script += std::string("step 1\nget Canvas/object_Intro\nget ") + OFFLINE + "\n";
    script += std::string("tap ") + OFFLINE + "/Panel/Content/object_RewardButton/button_OfflineReward\n" +
        "advance 3\nget " + OFFLINE + "\nsave USER_DATA_GOLD\n";

    std::vector<std::vector<std::string>> transcripts;
    for (int run = 0; run < 2; ++run) {
        // A service of its own per run, its clock just started: both runs are the same time away.
        TimeServiceProcess service("2026-12-23 09:00:00");
        ASSERT_FALSE(service.url().empty()) << "the time service did not start";
        ConsoleRun played = runConsole(script, "--time-service " + service.url(), Player::SeenOpening, awayAtLevel15);
        ASSERT_EQ(played.exitCode, 0);
        // Three answers for each frame, then four for the tap, the advance, the get and the save.
        ASSERT_EQ(played.lines.size(), 600u * 3 + 4);
        transcripts.push_back(played.lines);
    }
    const std::vector<std::string>& first = transcripts[0];
    // Index 1800 is the first answer after the frames, the tap on the reward button.
    EXPECT_TRUE(isOk(first[600 * 3])) << "the reward was offered and collected: " << first[600 * 3];
    const std::string& gold = first.back();
    ASSERT_NE(gold.find("\"value\":"), std::string::npos) << gold;
    // 150 x 50,000 = 7,500,000 on top of the 1,000 saved. Dough sold meanwhile can add to it, so
    // this is a lower bound.
    EXPECT_GE(std::stoll(gold.substr(gold.find("\"value\":") + 8)), 1000 + 7500000) << "150 minutes at 50,000 a minute";
    // Compared line by line so that a failure names the first answer that differs; both
    // transcripts were checked above to have the same length.
    for (std::size_t line = 0; line < first.size(); ++line)
        ASSERT_EQ(transcripts[1][line], first[line]) << "answer " << line << " differs between the runs";
}

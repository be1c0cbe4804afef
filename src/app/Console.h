#pragma once
// The automation console: one command per line in, one JSON object per line out.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class ConsoleHost;
class GameObject;

class Console {
public:
    explicit Console(ConsoleHost& host) : host_(host) {}

    // Reads commands until "quit" or the end of input; returns the exit code.
    int run(std::istream& in, std::ostream& out);
    // Answers one command line; sets `quit` when it was "quit".
    std::string execute(const std::string& line, bool& quit);

private:
    std::string step(const std::vector<std::string>& args);
    std::string advance(const std::vector<std::string>& args);
    std::string tap(const std::vector<std::string>& args);
    // Presses on an object, moves by (dx, dy) layout units over a few frames and lets go, as a mouse drag does.
    std::string drag(const std::vector<std::string>& args);
    std::string key(const std::vector<std::string>& args);
    std::string pause(bool paused);
    std::string moveClock(const std::vector<std::string>& args);
    std::string get(const std::vector<std::string>& args);
    std::string tree(const std::vector<std::string>& args);
    std::string screenshot(const std::vector<std::string>& args);
    std::string save(const std::vector<std::string>& args);
    std::string log(const std::vector<std::string>& args);
    std::string video(const std::vector<std::string>& args);
    std::string videoAnswer();
    std::string banner(const std::vector<std::string>& args);
    std::string store(const std::vector<std::string>& args);
    std::string saveExport(const std::vector<std::string>& args);
    std::string saveImport(const std::vector<std::string>& args);

    GameObject* resolve(const std::string& path, std::string& error);
    std::string frameAnswer(int frames);

    ConsoleHost& host_;
    std::size_t logCursor_ = 0;
};

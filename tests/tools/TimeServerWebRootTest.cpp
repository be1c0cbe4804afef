// The time server's --web-root: the browser build's files beside the time service, and nothing else.
#include "support/TimeServiceProcess.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Response {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    // `name` must be in lower case, as the keys are. A header that was not sent gives an empty
    // string; tests of absence count in `headers` instead.
    std::string header(const std::string& name) const
    {
        auto found = headers.find(name);
        return found == headers.end() ? std::string{} : found->second;
    }
};

// The server on a free port (its default), asked by raw requests.
class Server {
public:
    explicit Server(std::vector<std::string> args) : process_(std::move(args)) {}

    int port() const { return process_.port(); }
    // Blocks until the process ends, so it suits only a server that refused its arguments, and is
    // called once for each.
    int exitCode() { return process_.exitCode(); }

    // The request line goes out exactly as written, so paths no client would send can be tried.
    Response get(const std::string& target, const std::string& headers = "") const
    {
        // Status stays 0 when the connection fails, the request is not written whole or the reply
        // has no complete head. No test expects 0, so a missing answer fails there.
        Response response;
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return response;
        }
        // "Connection: close" has the server hang up after one reply, which ends the read loop
        // below. `headers` holds whole lines, each with its own CRLF; the last CRLF here is the
        // blank line that ends the head.
        const std::string request =
            "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n";
        if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            close(fd);
            return response;
        }
        std::string raw;
        char buffer[65536];
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
            raw.append(buffer, static_cast<std::size_t>(got));
        close(fd);
        const auto headEnd = raw.find("\r\n\r\n");
        if (raw.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos)
            return response;
        // "HTTP/1.1 " is 9 characters long, so in "HTTP/1.1 404 Not Found" the three digits start
        // at 9.
        response.status = std::stoi(raw.substr(9, 3));
        std::size_t lineStart = raw.find("\r\n") + 2;
        // The last header line ends at headEnd itself, so lineStart then becomes headEnd + 2 and
        // the loop stops before the body.
        while (lineStart < headEnd) {
            const std::size_t lineEnd = raw.find("\r\n", lineStart);
            const std::string line = raw.substr(lineStart, lineEnd - lineStart);
            const std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            // Header names are the same in any case, so they are lowered for lookup. The unsigned
            // char matters: tolower is undefined for negative values.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
            // Skips the spaces after the colon: in "Content-Type: text/css" the colon is at 12 and
            // the value starts at 14. A repeated header keeps its last value.
            response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            lineStart = lineEnd + 2;
        }
        // The body is kept just as it was sent: still gzipped if the server packed it, for
        // gunzip() to open.
        response.body = raw.substr(headEnd + 4);
        return response;
    }

private:
    TimeServiceProcess process_;
};

// Unpacks a whole gzip body; anything that is not a complete gzip stream gives an empty string,
// which matches no text expected here.
std::string gunzip(const std::string& packed)
{
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 makes it accept the gzip wrapper only, so a bare
    // zlib stream counts as an error.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    std::string out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int result = Z_OK;
    // Each pass empties into a fresh buffer. Input that breaks off makes inflate return an error
    // instead of Z_OK, so the loop ends on cut data too.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string{};
}

// Makes the parent folders and replaces an existing file, which the test of a changed file relies
// on.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A page folder with a secret beside it, and links that lead out of the folder and within it.
class WebRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        base_ = fs::temp_directory_path() / ("df-webroot-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run may have left under the same name; create_symlink throws if its
        // link already exists.
        fs::remove_all(base_);
        root_ = base_ / "web";
        writeFile(root_ / "index.html", "<!doctype html><title>page</title>");
        writeFile(root_ / "game.js", repeated("var dough = 1; ", 2000));
        // The length is given because the text starts with a zero byte; without it the string
        // would be empty.
        writeFile(root_ / "game.wasm", repeated(std::string("\0asm\1\0\0\0", 8), 500));
        writeFile(root_ / "styles" / "page.css", "body{}");
        writeFile(root_ / "save.unknown", "x");
        writeFile(base_ / "secret.txt", "SECRET");
        // "web2" begins with the served folder's name, so a check that only compared the start of
        // the path strings would let it through.
        writeFile(base_ / "web2" / "other.txt", "SECRET");
        // A relative link is resolved from the folder it stands in, so this one points to
        // base_/secret.txt, outside the root.
        fs::create_symlink("../secret.txt", root_ / "escape.txt");
        fs::create_symlink("..", root_ / "up");
        fs::create_symlink("game.js", root_ / "alias.js");
    }
    // remove_all deletes the links themselves and does not follow them, so "up" cannot lead it
    // anywhere else.
    void TearDown() override { fs::remove_all(base_); }

    static std::string repeated(const std::string& text, int times)
    {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    }

    fs::path base_;
    fs::path root_;
};

TEST_F(WebRootTest, ServesTheFilesWithTheirTypesAndTheHeadersForThreads)
{
    struct Case {
        const char* target;
        const char* type;
        // A std::string, since the wasm body holds zero bytes at which a C string would end.
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/", "text/html; charset=UTF-8", "<!doctype html><title>page</title>"},
        {"/index.html", "text/html; charset=UTF-8", "<!doctype html><title>page</title>"},
        {"/game.js", "application/javascript; charset=UTF-8", repeated("var dough = 1; ", 2000)},
        {"/game.wasm", "application/wasm", repeated(std::string("\0asm\1\0\0\0", 8), 500)},
        {"/styles/page.css", "text/css; charset=UTF-8", "body{}"},
        {"/save.unknown", "application/octet-stream", "x"},
        {"/alias.js", "application/javascript; charset=UTF-8", repeated("var dough = 1; ", 2000)},
    };
    Server server({"--web-root", root_.string()});
    // Port 0 means the server never started listening; stopping here avoids a failure for every
    // request below.
    ASSERT_GT(server.port(), 0);
    for (const Case& c : cases) {
        const Response response = server.get(c.target);
        EXPECT_EQ(response.status, 200) << c.target;
        EXPECT_EQ(response.header("content-type"), c.type) << c.target;
        EXPECT_EQ(response.body, c.body) << c.target;
        // These requests carry no Accept-Encoding, so even the 30000-byte script must come
        // unpacked.
        EXPECT_EQ(response.headers.count("content-encoding"), 0u) << c.target << ": gzip was not asked for";
        EXPECT_EQ(response.header("cross-origin-opener-policy"), "same-origin") << c.target;
        EXPECT_EQ(response.header("cross-origin-embedder-policy"), "require-corp") << c.target;
    }
    // The time service answers beside the files, with the same isolation.
    const Response time = server.get("/API/Time.php?TYPE=XML");
    EXPECT_EQ(time.status, 200);
    EXPECT_NE(time.body.find("<time>"), std::string::npos) << time.body;
    EXPECT_EQ(time.header("cross-origin-embedder-policy"), "require-corp");
}

TEST_F(WebRootTest, GzipsOnlyWhereItPays)
{
    Server server({"--web-root", root_.string()});
    ASSERT_GT(server.port(), 0);
    const std::string gzip = "Accept-Encoding: gzip, deflate\r\n";

    const Response script = server.get("/game.js", gzip);
    EXPECT_EQ(script.header("content-encoding"), "gzip");
    // The script is 15 characters repeated 2000 times, 30000 bytes, so the packed body must be
    // under a tenth of that.
    EXPECT_LT(script.body.size(), 3000u);
    EXPECT_EQ(gunzip(script.body), repeated("var dough = 1; ", 2000));
    // Asked again, the same (kept) packing.
    EXPECT_EQ(server.get("/game.js", gzip).body, script.body);

    const Response wasm = server.get("/game.wasm", gzip);
    EXPECT_EQ(wasm.header("content-encoding"), "gzip");
    EXPECT_EQ(gunzip(wasm.body), repeated(std::string("\0asm\1\0\0\0", 8), 500));

    // Too small to gain anything. (Text the HTTP library packs on its own; a small binary goes as it is.)
    writeFile(root_ / "tiny.wasm", std::string("\0asm\1\0\0\0", 8));
    // The file was written while the server was already running, so it must also be found without
    // a restart.
    const Response small = server.get("/tiny.wasm", gzip);
    EXPECT_EQ(small.headers.count("content-encoding"), 0u);
    EXPECT_EQ(small.body, std::string("\0asm\1\0\0\0", 8));
}

TEST_F(WebRootTest, ServesANewerVersionOfAChangedFile)
{
    Server server({"--web-root", root_.string()});
    ASSERT_GT(server.port(), 0);
    const std::string gzip = "Accept-Encoding: gzip\r\n";
    // This first request has the server pack the old text, so there is an earlier answer that
    // could wrongly be given again.
    ASSERT_EQ(gunzip(server.get("/game.js", gzip).body), repeated("var dough = 1; ", 2000));
    // The length changes too, from 30000 bytes to 16 * 3000 = 48000, so the two versions differ in
    // size even if their timestamps are equal.
    writeFile(root_ / "game.js", repeated("var dough = 22; ", 3000));
    EXPECT_EQ(gunzip(server.get("/game.js", gzip).body), repeated("var dough = 22; ", 3000));
}

TEST_F(WebRootTest, RefusesEveryPathOutOfTheFolder)
{
    // Climbs out with plain dots, with dots and slashes percent-encoded (%2e, %2f), with a
    // backslash and through the links. The rest are a missing file, a folder without a page, a
    // zero byte inside a name and an absolute path behind a double slash.
    const char* const targets[] = {
        "/../secret.txt",
        "/styles/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E%2Fsecret.txt",
        "/..%2fsecret.txt",
        "/styles/%2e%2e/%2e%2e/secret.txt",
        "/..\\secret.txt",
        "/escape.txt",
        "/up/secret.txt",
        "/up/web2/other.txt",
        "/../web2/other.txt",
        "/nothing.html",
        "/styles/",
        "/index.html%00.js",
        "//etc/passwd",
    };
    Server server({"--web-root", root_.string()});
    ASSERT_GT(server.port(), 0);
    for (const char* target : targets) {
        const Response response = server.get(target);
        // Either refusal will do, since a malformed path may be turned down before a file is
        // looked for; no answer at all (status 0) fails.
        EXPECT_TRUE(response.status == 404 || response.status == 400) << target << " answered " << response.status;
        EXPECT_EQ(response.body.find("SECRET"), std::string::npos) << target;
        // Text found in /etc/passwd, which the last target asks for; "SECRET" stands in both files
        // placed outside the root.
        EXPECT_EQ(response.body.find("root:"), std::string::npos) << target;
    }
}

TEST_F(WebRootTest, WithoutAFolderItDoesNotStart)
{
    // A folder that does not exist and a path that is a file must both end the program with code 2
    // before it listens.
    Server missing({"--web-root", (base_ / "nowhere").string()});
    EXPECT_EQ(missing.port(), 0);
    EXPECT_EQ(missing.exitCode(), 2);
    Server file({"--web-root", (root_ / "index.html").string()});
    EXPECT_EQ(file.port(), 0);
    EXPECT_EQ(file.exitCode(), 2);
}

TEST_F(WebRootTest, WithoutTheOptionFilesAreNotServed)
{
    Server server({});
    ASSERT_GT(server.port(), 0);
    // SetUp has written index.html, so the 404 comes from the option left out and not from a file
    // that is absent.
    EXPECT_EQ(server.get("/index.html").status, 404);
}
}

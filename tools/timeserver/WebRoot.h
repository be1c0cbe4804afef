#pragma once
// A folder of static files served beside the time service: content types, gzip where it pays, the
// headers a page with threads needs, and nothing from outside the folder (no "..", no symlink out).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class WebRoot {
public:
    struct File {
        std::string body;
        std::string contentType;
        bool gzipped = false;
    };

    // `root` must be a folder; it is resolved once, so a later symlink swap of the root itself is not followed.
    static std::unique_ptr<WebRoot> open(const std::filesystem::path& root);

    // The file a request path names ("/" and folder paths mean their index.html), or nothing when the
    // path is not a regular file inside the root. `acceptsGzip` is whether the client said so.
    std::optional<File> find(const std::string& requestPath, bool acceptsGzip);
    // The path inside the root a request names, resolved through links; nothing when it leads outside
    // or to anything but a regular file.
    std::optional<std::filesystem::path> resolve(const std::string& requestPath) const;

    static std::string contentType(const std::filesystem::path& file);

private:
    explicit WebRoot(std::filesystem::path root) : root_(std::move(root)) {}

    struct Compressed {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::optional<std::string> body;
    };
    // A file's gzip form, made once per version of the file; none when it would not be much smaller.
    std::optional<std::string> gzipOf(const std::filesystem::path& file, const std::string& body);

    std::filesystem::path root_;
    std::mutex mutex_;
    std::map<std::filesystem::path, Compressed> compressed_;
};

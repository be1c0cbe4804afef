/*
 * Turns a request path into the body and type of a file under one root folder. A lookup resolves
 * the path to a real file, reads it whole, and swaps the body for a gzip form when the client
 * accepts it and the type and size make it worthwhile. Compressed forms are kept per resolved file
 * in a map that a mutex guards, so lookups may run on several threads. The containment check
 * relies on the root being canonical, which open() ensures before it constructs the object.
 */
#include "WebRoot.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Below this a file goes as it is: the gzip header and the work cost more than they save.
constexpr std::uintmax_t GZIP_FROM_BYTES = 1024;
// Compressed, a file must shrink at least this much to go so.
constexpr double GZIP_AT_MOST = 0.9;

// Keep this in step with contentType(). Prefixes are used where a charset may follow, as in
// "text/html; charset=UTF-8"; the other types are compared whole. PNG is left out because it is
// already compressed.
bool isCompressible(const std::string& type)
{
    return type.starts_with("text/") || type.starts_with("application/javascript") || type == "application/wasm" ||
        type == "application/octet-stream" || type.starts_with("application/json") || type == "image/svg+xml" ||
        type == "font/ttf";
}

// Whether `inside` is `folder` or lies under it, component by component (so "/web2" is not under "/web").
bool isWithin(const fs::path& inside, const fs::path& folder)
{
    // Purely a comparison of names, so both paths must be canonical. For /srv/web and
    // /srv/web/a.js the folder is used up first, which means inside; for /srv alone it is not.
    return std::mismatch(folder.begin(), folder.end(), inside.begin(), inside.end()).first == folder.end();
}

std::optional<std::string> readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream body;
    // An empty file sets failbit on body, which is not checked, so the result is an empty string
    // and not nullopt.
    body << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return body.str();
}

std::optional<std::string> gzip(const std::string& data)
{
    // The zeroed fields matter: null allocators make zlib use its own.
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
    // complete.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Runs before the result is looked at, so the stream's memory is freed on failure too.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}
}

std::unique_ptr<WebRoot> WebRoot::open(const fs::path& root)
{
    std::error_code error;
    fs::path resolved = fs::canonical(root, error);
    if (error || !fs::is_directory(resolved, error))
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebRoot>(new WebRoot(resolved));
}

std::string WebRoot::contentType(const fs::path& file)
{
    static const std::map<std::string, std::string> TYPES{
        {".html", "text/html; charset=UTF-8"},
        {".js", "application/javascript; charset=UTF-8"},
        {".css", "text/css; charset=UTF-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json; charset=UTF-8"},
        {".xml", "text/xml; charset=UTF-8"},
        {".txt", "text/plain; charset=UTF-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".ttf", "font/ttf"},
    };
    // The lookup is case-sensitive: ".PNG" gets the fallback type, as does a file without an
    // extension.
    auto found = TYPES.find(file.extension().string());
    return found == TYPES.end() ? "application/octet-stream" : found->second;
}

std::optional<fs::path> WebRoot::resolve(const std::string& requestPath) const
{
    if (requestPath.empty() || requestPath.front() != '/' || requestPath.find('\0') != std::string::npos ||
        requestPath.find('\\') != std::string::npos)
        return std::nullopt;
    // Dropping the leading slash matters, because joining an absolute path to root_ would replace
    // it. Normalising turns "a/../b" into "b", so a ".." that remains would climb out of the root.
    fs::path relative = fs::path(requestPath.substr(1)).lexically_normal();
    for (const fs::path& part : relative)
        if (part == "..")
            return std::nullopt;
    fs::path candidate = root_ / relative;
    std::error_code error;
    if (requestPath.back() == '/' || fs::is_directory(candidate, error))
        candidate /= "index.html";
    // Through every link: the file that would be read must itself lie in the root.
    fs::path real = fs::canonical(candidate, error);
    // A missing file ends here as well, since canonical reports an error for it.
    if (error || !isWithin(real, root_) || !fs::is_regular_file(real, error))
        return std::nullopt;
    return real;
}

std::optional<WebRoot::File> WebRoot::find(const std::string& requestPath, bool acceptsGzip)
{
    const auto path = resolve(requestPath);
    if (!path)
        return std::nullopt;
    auto body = readWhole(*path);
    if (!body)
        return std::nullopt;
    // The type comes from the resolved file, so "/" is answered with the type of index.html.
    File file{std::move(*body), contentType(*path), false};
    if (acceptsGzip && file.body.size() >= GZIP_FROM_BYTES && isCompressible(file.contentType)) {
        if (auto packed = gzipOf(*path, file.body)) {
            file.body = std::move(*packed);
            file.gzipped = true;
        }
    }
    return file;
}

std::optional<std::string> WebRoot::gzipOf(const fs::path& file, const std::string& body)
{
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    // Held while compressing, so simultaneous requests for a new file wait and share one result.
    std::lock_guard lock(mutex_);
    Compressed& kept = compressed_[file];
    // A new entry has size 0 and therefore never matches a body from find(), which has at least
    // 1024 bytes. If the file's time cannot be read, the body is compressed afresh.
    if (error || kept.written != written || kept.size != body.size()) {
        kept.written = written;
        kept.size = body.size();
        kept.body = gzip(body);
        // For a body of 10000 bytes, a result of 9000 is kept and 9001 is dropped. The empty
        // result is remembered too, so the attempt is not repeated until the file's time or size
        // changes.
        if (kept.body && static_cast<double>(kept.body->size()) > static_cast<double>(body.size()) * GZIP_AT_MOST)
            kept.body.reset();
    }
    return kept.body;
}

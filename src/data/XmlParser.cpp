/*
 * Locates and loads the documents behind XmlParser's templates, and puts written ones in place. A
 * name is tried as a packaged resource first, checked by its spelling and then by where its links
 * lead, and only then as a plain file path. Writing runs documentToWrite, listElement and
 * saveDocument in that order on one tree. The resource root and the HTTP client are program-wide
 * settings; until a root is set, resource lookup finds nothing.
 */
#include "data/XmlParser.h"

#include "engine/Services.h"
#include "engine/XmlReaderFactory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {
// Data tables are small; anything far larger is not one of ours.
constexpr std::uintmax_t MAX_DOCUMENT_BYTES = 32u * 1024u * 1024u;
constexpr std::string_view FILE_URI_PREFIX = "file://";
// Doubles as a marker: loadDocumentText compares a refusal with it to tell an absent file, which
// may be sought elsewhere, from one that must be refused.
constexpr std::string_view MISSING = "file missing";

std::filesystem::path& storedResourceRoot()
{
    static std::filesystem::path root;
    return root;
}

// Returns a reference to the pointer itself, so setHttpClient can replace it; null hands the
// choice back to the engine's services.
IHttpClient*& storedHttpClient()
{
    static IHttpClient* client = nullptr;
    return client;
}

IHttpClient* httpClient() { return storedHttpClient() ? storedHttpClient() : Services::http(); }

bool hasResourcePrefix(std::string_view path) { return path.starts_with("Xml/") || path.starts_with("xml/"); }

// "Xml/Story/StoryData_1" -> "xml/Story/StoryData_1.xml"; none when a part could leave the folder.
std::optional<std::string> resourceFileName(std::string_view resourcePath)
{
    if (resourcePath.empty() || resourcePath.find('\\') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string relative;
    std::size_t start = 0;
    // The <= lets a trailing slash produce one last, empty part: for "a/" the second round starts
    // at 2, the size, and the name is refused. For "a" the start moves to 2, past the size of 1,
    // and the loop ends.
    while (start <= resourcePath.size()) {
        const std::size_t slash = std::min(resourcePath.find('/', start), resourcePath.size());
        std::string_view part = resourcePath.substr(start, slash - start);
        // A leading slash gives an empty first part, so absolute paths end here too.
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        // Only the first folder is folded to lower case; the other parts keep their spelling.
        if (start == 0 && (part == "Xml" || part == "xml"))
            part = "xml";
        if (!relative.empty())
            relative += '/';
        relative.append(part);
        start = slash + 1;
    }
    // The extension is added without a check, so "Xml/A.xml" becomes "xml/A.xml.xml".
    return relative + ".xml";
}

std::filesystem::path localPath(const std::string& fileName)
{
    std::string_view path(fileName);
    if (path.starts_with(FILE_URI_PREFIX))
        path.remove_prefix(FILE_URI_PREFIX.size());
    return std::filesystem::path(path);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& error)
{
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "could not find resource or file [" + path.string() + "]";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code || size > MAX_DOCUMENT_BYTES) {
        error = "file [" + path.string() + "] is too large to be a data table";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not `text`: inserting an empty file sets the fail bit on `text`,
    // yet must give an empty string.
    if (!in) {
        error = "could not read file [" + path.string() + "]";
        return std::nullopt;
    }
    return std::move(text).str();
}

bool writeWholeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the last buffered bytes, so the result is tested only afterwards.
    out.close();
    return !out.fail();
}
}

void XmlParser::setResourceRoot(std::filesystem::path root) { storedResourceRoot() = std::move(root); }

std::filesystem::path XmlParser::resourceRoot() { return storedResourceRoot(); }

std::optional<std::filesystem::path> XmlParser::resolveResource(std::string_view resourcePath)
{
    std::string refusal;
    return lookUpResource(resourcePath, refusal);
}

std::optional<std::filesystem::path> XmlParser::lookUpResource(std::string_view resourcePath, std::string& refusal)
{
    // This and the next exit leave `refusal` empty, which lets loadDocumentText go on to its own
    // check of the name.
    if (storedResourceRoot().empty())
        return std::nullopt;
    const auto relative = resourceFileName(resourcePath);
    if (!relative)
        return std::nullopt;
    return fileInsideFolder(storedResourceRoot(), storedResourceRoot() / *relative, refusal);
}

std::optional<std::filesystem::path> XmlParser::fileInsideFolder(const std::filesystem::path& folder,
                                                                 const std::filesystem::path& file,
                                                                 std::string& refusal)
{
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        refusal = MISSING;
        return std::nullopt;
    }
    const std::filesystem::path target = std::filesystem::canonical(file, code);
    // The folder is resolved as well, so a root that is itself reached through a link still
    // matches. It is skipped after a failure, because a second call would overwrite `code`.
    const std::filesystem::path inside = code ? std::filesystem::path() : std::filesystem::canonical(folder, code);
    if (code) {
        refusal = "file cannot be resolved: " + code.message();
        return std::nullopt;
    }
    // A link may point anywhere; only what lies in the data folder is game data.
    const auto [folderEnd, fileAt] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    // Whole path parts are compared, not characters: for the folder "/game/res" and the target
    // "/game/res2/a.xml" the match stops at "res", so the target counts as outside.
    if (folderEnd != inside.end()) {
        refusal = "file leads outside the data folder, to [" + target.string() + "]";
        return std::nullopt;
    }
    return target;
}

void XmlParser::setHttpClient(IHttpClient* client) { storedHttpClient() = client; }

void XmlParser::logProblem(const XmlProblem& problem) { Log::write(problem.level, problem.logLine); }

std::optional<std::string> XmlParser::loadDocumentText(const std::string& fileName, std::string& error)
{
    std::string refusal;
    if (auto resource = lookUpResource(fileName, refusal))
        return readWholeFile(*resource, error);
    // A packaged name whose file leads out of the folder is refused, not looked for elsewhere.
    if (!refusal.empty() && refusal != MISSING) {
        error = "resource [" + fileName + "]: " + refusal;
        return std::nullopt;
    }
    // A name in resource form that fails the safety test must not reach the file system another way.
    if (hasResourcePrefix(fileName) && !resourceFileName(fileName)) {
        error = "resource path [" + fileName + "] is not allowed: it must stay inside the resource folder";
        return std::nullopt;
    }
    return readWholeFile(localPath(fileName), error);
}

std::unique_ptr<IXmlReader> XmlParser::openReader(const std::string& fileName, bool filenameIsContents,
                                                  std::string& error)
{
    std::optional<std::string> loaded;
    if (!filenameIsContents) {
        loaded = loadDocumentText(fileName, error);
        if (!loaded)
            return nullptr;
    }
    auto reader = XmlReaderFactory::create(filenameIsContents ? fileName : *loaded);
    if (!reader)
        error = "no XML reader is installed";
    return reader;
}

XmlParser::Download XmlParser::startDownload(const std::string& url)
{
    // The callback and the waiting readFromUrl share this slot, so a late answer still has
    // somewhere to go. It stays empty until an answer is stored, which is what the wait tests.
    auto download = std::make_shared<std::optional<HttpResult>>();
    IHttpClient* client = httpClient();
    if (!client) {
        // The slot is filled at once, so the wait ends and the failure is logged like that of a
        // download.
        HttpResult missing;
        missing.error = "no HTTP client is set";
        *download = missing;
        return download;
    }
    client->get(url, [download](const HttpResult& result) { *download = result; });
    return download;
}

bool XmlParser::downloadSucceeded(const std::string& url, const HttpResult& result)
{
    if (result.ok)
        return true;
    // A status of 404 with no error text gives "HTTP status 404".
    const std::string reason = result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
    // Only the log line of the problem is used; the zeros stand for no row and no line.
    Log::error(XmlProblem::readError("download of [" + url + "] failed: " + reason, 0, 0).logLine);
    return false;
}

std::optional<XmlDocument> XmlParser::documentToWrite(const std::string& fileName, bool overwrite, std::string& error)
{
    std::error_code code;
    XmlDocument document;
    // A file that exists but cannot be read or parsed ends the write here, so its contents are not
    // replaced.
    if (!overwrite && std::filesystem::exists(fileName, code)) {
        const auto text = readWholeFile(fileName, error);
        if (!text)
            return std::nullopt;
        auto existing = XmlDocument::parse(*text, error);
        if (!existing)
            return std::nullopt;
        document = std::move(*existing);
    }
    // Reached without a root when overwriting, when the file is new and when it is blank. An
    // existing root is kept whatever its name.
    if (!document.hasRoot())
        document.setRoot(XmlDocument::Node{XmlDocument::Node::Kind::Element, "Root", {}, {}, {}});
    return document;
}

XmlDocument::Node& XmlParser::listElement(XmlDocument& document, const std::string& listName)
{
    // Reusing the list puts new records after the old ones, and lets one file hold a list for each
    // of several types. The reference holds until the root gains another child.
    if (XmlDocument::Node* list = document.root().findElement(listName))
        return *list;
    return document.root().appendElement(listName);
}

bool XmlParser::saveDocument(const XmlDocument& document, const std::string& fileName, std::string& error)
{
    const auto text = document.toText(error);
    if (!text)
        return false;
    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    const std::filesystem::path target(fileName);
    // The same folder keeps the rename within one directory, with no copying between file systems.
    const std::filesystem::path partial(fileName + ".partial");
    std::error_code code;
    if (!writeWholeFile(partial, *text)) {
        std::filesystem::remove(partial, code);
        error = "could not write file [" + fileName + "]";
        return false;
    }
    std::filesystem::rename(partial, target, code);
    if (code) {
        // The leftover is removed on a best-effort basis; the outcome in `code` is not looked at
        // again.
        std::filesystem::remove(partial, code);
        error = "could not replace file [" + fileName + "]";
        return false;
    }
    return true;
}

void XmlParser::logWriteError(const std::string& detail) { Log::error("XmlParser: Error encountered: " + detail); }

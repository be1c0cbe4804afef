#pragma once
// Reads lists of data records from XML documents by element and member name, and writes them back.
#include "data/RecordFields.h"
#include "data/XmlDocument.h"
#include "data/XmlProblem.h"
#include "data/XmlRecordReader.h"
#include "engine/IHttpClient.h"
#include "engine/IXmlReader.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class XmlParser {
public:
    using ProblemSink = std::function<void(const XmlProblem&)>;

    // Folder of the packaged resources: "Xml/TableData" is <root>/xml/TableData.xml.
    static void setResourceRoot(std::filesystem::path root);
    static std::filesystem::path resourceRoot();
    // The file behind a resource path; none when no such resource is packaged or the path could leave
    // the resource folder (a ".." or "." part, an absolute path, a backslash, or a link that leads out).
    static std::optional<std::filesystem::path> resolveResource(std::string_view resourcePath);
    // `file` with every link followed, when it is a regular file inside `folder` (links followed too);
    // otherwise none, with `refusal` saying why ("file missing", or where a link leads out).
    static std::optional<std::filesystem::path>
    fileInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& file, std::string& refusal);

    // The download service of readFromUrl; while none is set, the one in the engine's services.
    static void setHttpClient(IHttpClient* client);

    // The records of type T in `fileName`: a packaged resource path if there is such a resource, else a
    // file path or file:// URI. Never throws: a fault logs an error and returns the records read before it.
    // Nothing here throws on any document; the browser build cannot catch a throw, so the guards below
    // are for running out of memory alone, which the desktop build can still answer.
    template <XmlRecord T>
    static std::vector<T> read(const std::string& fileName, bool caseSensitive = false, bool showDebugLogging = false)
    {
        return readInternal<T>(fileName, caseSensitive, showDebugLogging, false);
    }

    // Downloads `url`, reads the answer as the document and hands the records to `downloadComplete`
    // (an empty list after a failed download, which is logged).
    template <XmlRecord T>
    static Sequence readFromUrl(std::string url, std::function<void(std::vector<T>)> downloadComplete,
                                bool caseSensitive = false, bool showDebugLogging = false)
    {
        if (showDebugLogging)
            Log::info("XmlParser: Starting XML file download from [" + url + "]");
        Download download = startDownload(url);
        // A named awaiter: g++ 12 destroys a lambda temporary inside a co_await expression twice,
        // which would drop the shared download state while the answer is still to be read.
        WaitUntil finished = waitUntil([download] { return download->has_value(); });
        co_await finished;
        std::vector<T> records;
        if (downloadSucceeded(url, **download))
            records = readInternal<T>((*download)->body, caseSensitive, showDebugLogging, true);
        if (downloadComplete)
            downloadComplete(std::move(records));
    }

    // Writes the records as child elements under <Root><TList>, into a new file or, unless `overwrite`,
    // after the records already in `fileName`. The file is replaced only once the new text is complete;
    // false (and an error logged) when it could not be written.
    template <XmlRecord T>
    static bool write(const std::vector<T>& objects, const std::string& fileName, bool overwrite,
                      bool showDebugLogging = false)
    {
        const std::string typeName(T::recordFields().typeName());
        if (showDebugLogging)
            Log::info("XmlParser: Starting XML file writing for type [" + typeName + "] to file [" + fileName + "]");
        try {
            std::string error;
            auto document = documentToWrite(fileName, overwrite, error);
            if (!document) {
                logWriteError(error);
                return false;
            }
            XmlDocument::Node& list = listElement(*document, typeName + "List");
            for (const T& record : objects)
                list.children.push_back(recordElement(record, showDebugLogging));
            if (!saveDocument(*document, fileName, error)) {
                logWriteError(error);
                return false;
            }
        } catch (const std::bad_alloc&) {
            logWriteError("out of memory");
            return false;
        }
        if (showDebugLogging)
            Log::info("XmlParser: Finished writing XML file.");
        return true;
    }

    // The common reading routine; `filenameIsContents` means `fileName` holds the document itself.
    // Names that match no member and the fault that stops reading go to `onProblem`, by default the log.
    template <XmlRecord T>
    static std::vector<T> readInternal(const std::string& fileName, bool caseSensitive, bool showDebugLogging,
                                       bool filenameIsContents, const ProblemSink& onProblem = logProblem)
    {
        if (showDebugLogging)
            Log::info("XmlParser: Starting XML file reading for type [" + std::string(T::recordFields().typeName()) +
                      "] from " + (filenameIsContents ? std::string("downloaded data") : "file [" + fileName + "]"));
        XmlRecordReader<T> reader(caseSensitive, showDebugLogging, onProblem);
        try {
            std::string error;
            auto source = openReader(fileName, filenameIsContents, error);
            if (!source) {
                reader.reportError(error, 0);
                return std::move(reader.records());
            }
            if (!reader.readAll(*source))
                return std::move(reader.records());
        } catch (const std::bad_alloc&) {
            reader.reportError("out of memory", 0);
            return std::move(reader.records());
        }
        if (showDebugLogging)
            Log::info("XmlParser: Finished reading XML file. Objects returned: " +
                      std::to_string(reader.records().size()));
        return std::move(reader.records());
    }

    // The default problem sink: each problem's line goes to the log at its level.
    static void logProblem(const XmlProblem& problem);

private:
    using Download = std::shared_ptr<std::optional<HttpResult>>;

    // A reader over the document itself or over the resource or file it names; none, with `error` set,
    // when there is nothing to read.
    static std::unique_ptr<IXmlReader> openReader(const std::string& fileName, bool filenameIsContents,
                                                  std::string& error);
    // The file behind a resource path, or none with `refusal` set when it is missing or leads out.
    static std::optional<std::filesystem::path> lookUpResource(std::string_view resourcePath, std::string& refusal);
    static std::optional<std::string> loadDocumentText(const std::string& fileName, std::string& error);

    static Download startDownload(const std::string& url);
    // Logs the failure of a finished download.
    static bool downloadSucceeded(const std::string& url, const HttpResult& result);

    // A new document with the root "Root", or, unless `overwrite`, the one already in the file.
    static std::optional<XmlDocument> documentToWrite(const std::string& fileName, bool overwrite, std::string& error);
    static XmlDocument::Node& listElement(XmlDocument& document, const std::string& listName);
    static bool saveDocument(const XmlDocument& document, const std::string& fileName, std::string& error);
    static void logWriteError(const std::string& detail);

    template <XmlRecord T>
    static XmlDocument::Node recordElement(const T& record, bool showDebugLogging)
    {
        const RecordFields<T>& fields = T::recordFields();
        XmlDocument::Node element{XmlDocument::Node::Kind::Element, std::string(fields.typeName()), {}, {}, {}};
        if (showDebugLogging)
            Log::info("Writing new element [" + element.name + "]");
        for (const auto& field : fields.fields()) {
            const std::string text = RecordFields<T>::text(record, field);
            if (showDebugLogging)
                Log::info("Writing child node [" + std::string(field.name) + "] with value [" + text + "]");
            element.appendElement(std::string(field.name)).appendText(text);
        }
        return element;
    }
};

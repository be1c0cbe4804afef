/*
 * Drives XmlParser::readFromUrl with an HTTP client that answers only when a test tells it to, so
 * that waiting, success, failure and cancelling can each be observed. The fixture installs the
 * client, starts the download as a sequence on a component in a scene, and keeps the delivered
 * records in received. A test then answers the request and steps the scene before it looks at the
 * outcome.
 */
#include "data/DialogueData.h"
#include "data/XmlParser.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "support/SceneFixture.h"
#include "support/XmlTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
// Holds each request until the test answers it.
class HeldHttpClient : public IHttpClient {
public:
    void get(const std::string& url, Done done) override
    {
        urls.push_back(url);
        // There is one slot, so a second request would replace an unanswered one, though urls
        // would list both.
        pending = std::move(done);
    }
    void poll() override {}
    void answer(HttpResult result)
    {
        // Moved out first, so the slot is already free if the callback starts another request. It
        // is set to null explicitly because a moved-from callback need not be empty.
        Done done = std::move(pending);
        pending = nullptr;
        done(result);
    }

    std::vector<std::string> urls;
    Done pending;
};

class Downloader : public Component {};

class XmlParserDownloadTest : public SceneFixture {
protected:
    XmlParserDownloadTest()
    {
        XmlParser::setHttpClient(&http);
        owner = scene.createRoot("Downloader")->addComponent<Downloader>();
    }
    // The parser holds a pointer to a member of this fixture, so it must be cleared before http is
    // destroyed.
    ~XmlParserDownloadTest() override { XmlParser::setHttpClient(nullptr); }

    SequenceHandle startDownload(bool logging = false)
    {
        step();
        return owner->startSequence(XmlParser::readFromUrl<DialogueData>(
            "http://127.0.0.1:8080/story.xml",
            [this](std::vector<DialogueData> records) { received = std::move(records); }, false, logging));
    }

    static HttpResult okAnswer(std::string body) { return HttpResult{true, 200, std::move(body), {}}; }

    XmlTestEnvironment xml;
    HeldHttpClient http;
    Downloader* owner = nullptr;
    // No value means the callback has not run; an empty vector means it ran and delivered no
    // records.
    std::optional<std::vector<DialogueData>> received;
};
}

TEST_F(XmlParserDownloadTest, WaitsForTheDownloadThenReadsTheAnswerAsTheDocument)
{
    const SequenceHandle sequence = startDownload(true);
    EXPECT_EQ(http.urls, std::vector<std::string>{"http://127.0.0.1:8080/story.xml"});
    step(3);
    // The sequence is still running and the callback has not fired, however many steps pass
    // without an answer.
    EXPECT_FALSE(received);
    EXPECT_TRUE(isRunning(sequence));

    http.answer(okAnswer(R"(<Root><DialogueData ment="하나"/><DialogueData ment="둘"/></Root>)"));
    step();
    ASSERT_TRUE(received);
    ASSERT_EQ(received->size(), 2u);
    EXPECT_EQ((*received)[1].ment, "둘");
    EXPECT_FALSE(isRunning(sequence));
    const auto info = xml.lines(LogLevel::Info);
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], "XmlParser: Starting XML file download from [http://127.0.0.1:8080/story.xml]");
    EXPECT_EQ(info[1], "XmlParser: Starting XML file reading for type [DialogueData] from downloaded data");
}

TEST_F(XmlParserDownloadTest, FailedDownloadCompletesWithAnEmptyListAndAnError)
{
    startDownload();
    // The body holds a readable record, so an empty result shows that the failed status decided,
    // not the content.
    http.answer(HttpResult{false, 404, "<Root><DialogueData ment=\"not data\"/></Root>", {}});
    step();
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->empty());
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "HTTP status 404", xml.lines(LogLevel::Error)[0]);
}

TEST_F(XmlParserDownloadTest, WithoutAnyHttpClientItCompletesEmptyAtOnce)
{
    XmlParser::setHttpClient(nullptr);
    Services::clear();
    // Nobody answers here, so completion has to come from the lack of a client alone.
    startDownload();
    step();
    ASSERT_TRUE(received);
    EXPECT_TRUE(received->empty());
    ASSERT_EQ(xml.lines(LogLevel::Error).size(), 1u);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "no HTTP client", xml.lines(LogLevel::Error)[0]);
}

TEST_F(XmlParserDownloadTest, AnswerAfterTheOwnerStoppedTheSequenceIsHarmless)
{
    const SequenceHandle sequence = startDownload();
    owner->stopSequence(sequence);
    step();
    // The client still holds the callback after the stop. Calling it now must neither fail nor
    // deliver records.
    http.answer(okAnswer("<Root/>"));
    step();
    EXPECT_FALSE(received);
}

/*
 * Tests how web content is fetched: which addresses may be asked, how a download ends, how libcurl
 * is loaded at run time, and how a fetched body becomes an image. Downloads run against a local
 * server whose paths are set up to answer, fail, break off or stay silent. Failures are expected
 * as a reason in the result, not as an exception, so the tests match parts of the error text.
 */
#include "framework/Notifications/HttpDownload.h"

#include "engine/image/Image.h"
#include "engine/image/PngCodec.h"
#include "framework/Notifications/CurlLibrary.h"
#include "framework/Notifications/WebImage.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

TEST(HttpDownloadTest, OnlyHttpsLeavesTheMachineAndPlainHttpStaysOnLoopback) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    // Schemes match in any letter case, and a loopback address needs four numbers, so 127.0.0
    // fails. 127.0.0.1.example.org is an ordinary host name that merely starts like loopback. User
    // info is refused even where the host itself would pass.
    const Case cases[] = {
        {"https://news.example.org/desktop/gridgami/notification.json", true},
        {"HTTPS://news.example.org/a", true},
        {"http://127.0.0.1:8080/a", true},
        {"http://127.1.2.3/a", true},
        {"http://localhost:9/a", true},
        {"http://[::1]:9/a", true},
        {"http://news.example.org/a", false},
        {"http://127.0.0.1.example.org/a", false},
        {"http://127.0.0/a", false},
        {"http://user@127.0.0.1/a", false},
        {"https://user:pw@news.example.org/a", false},
        {"ftp://news.example.org/a", false},
        {"file:///etc/passwd", false},
        {"https:///a", false},
        {"https://news.example.org/a b", false},
        {"news.example.org/a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpDownload::RefusalReason(c.Url).empty(), c.Allowed) << c.Url;
}

TEST(HttpDownloadTest, GetsTheBodyAndEndsEveryFailureWithItsReason) {
    testing::LocalHttpServer server;
    server.Serve("/ok", {200, "hello", 0, false});
    server.Serve("/big", {200, std::string(2000, 'x'), 0, false});
    // The body is 19 bytes long while 5000 are announced, so the transfer closes before it is
    // complete.
    server.Serve("/cut", {200, "{\"notifications\": [", 5000, false});
    server.Serve("/gone", {500, "oops", 0, false});
    server.Serve("/silent", {200, "", 0, true});
    struct Case {
        const char* Path;
        std::size_t MaxBytes;
        const char* Error;
    };
    const Case cases[] = {
        {"/ok", 100, ""},
        {"/ok", 5, ""},
        {"/big", 1000, "larger than 1000 bytes"},
        {"/cut", 10000, "transfer closed"},
        {"/gone", 100, "500"},
        {"/missing", 100, "404"},
        {"/silent", 100, "imed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const HttpDownload::Result result = HttpDownload::Get(server.BaseUrl() + c.Path, {300, c.MaxBytes});
        if (*c.Error == '\0') {
            ASSERT_TRUE(result.Ok()) << result.Error;
            EXPECT_EQ(std::string(result.Body.begin(), result.Body.end()), "hello");
        } else {
            EXPECT_FALSE(result.Ok());
            EXPECT_NE(result.Error.find(c.Error), std::string::npos) << result.Error;
        }
    }
}

TEST(HttpDownloadTest, ARefusedAddressIsNeverAsked) {
    testing::LocalHttpServer server;
    const HttpDownload::Result result = HttpDownload::Get("http://news.example.org/a", {300, 100});
    EXPECT_FALSE(result.Ok());
    // The reason names the address rule and not a network error, so the address check ended the
    // request.
    EXPECT_NE(result.Error.find("plain http"), std::string::npos);
}

TEST(HttpDownloadTest, ACancelEndsAWaitingDownload) {
    testing::LocalHttpServer server;
    server.Serve("/silent", {200, "", 0, true});
    // The flag is set before the download starts, which needs no second thread. With a timeout of
    // 30000 and a silent server, the exact text "cancelled" shows that the flag ended the wait.
    const auto cancel = std::make_shared<std::atomic<bool>>(true);
    const HttpDownload::Result result = HttpDownload::Get(server.BaseUrl() + "/silent", {30000, 100}, cancel);
    EXPECT_EQ(result.Error, "cancelled");
}

TEST(CurlLibraryTest, ALibraryThatIsMissingOrIsNotLibcurlIsAReason) {
    struct Case {
        const char* Name;
        const char* Error;
    };
    const Case cases[] = {
        {"libgridgami-no-such-library.so.1", "libcurl (libgridgami-no-such-library.so.1) cannot be loaded: "},
        {"libz.so.1", "libz.so.1 is not libcurl: it has no curl_global_init"},
    };
    for (const Case& c : cases) {
        const CurlLibrary curl = CurlLibrary::Load(c.Name);
        EXPECT_FALSE(curl.Loaded()) << c.Name;
        // Searching backwards from position 0 makes this a prefix test; what follows the first
        // message comes from the system's loader and varies.
        EXPECT_EQ(curl.Error.rfind(c.Error, 0), 0u) << curl.Error;
        EXPECT_EQ(curl.EasyInit, nullptr) << c.Name;
    }
    // The machine that runs the tests needs libcurl installed, or this fails with the loader's
    // reason.
    EXPECT_TRUE(CurlLibrary::Shared().Loaded()) << CurlLibrary::Shared().Error;
}

TEST(WebImageTest, DecodesAPictureAndRefusesWhatIsNone) {
    engine::Image image(3, 2);
    const engine::EncodeResult png = engine::PngCodec::Encode(image);
    ASSERT_TRUE(png.Ok());
    testing::LocalHttpServer server;
    server.Serve("/a.png", {200, std::string(png.Value().begin(), png.Value().end()), 0, false});
    server.Serve("/a.txt", {200, "not a picture", 0, false});
    // The picture has to fit in the 1000 bytes allowed here, and the null argument means that no
    // cancel flag is given.
    const engine::DecodeResult picture = WebImage::Fetch(server.BaseUrl() + "/a.png", 1000, nullptr);
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    EXPECT_EQ(picture.Value().Width(), 3);
    const engine::DecodeResult text = WebImage::Fetch(server.BaseUrl() + "/a.txt", 1000, nullptr);
    EXPECT_FALSE(text.Ok());
    EXPECT_NE(text.Error().find("not a picture"), std::string::npos);
}

} // namespace
} // namespace BrightloomLib

/*
 * Checks which links OpenUrl accepts and how it reports failure. The fixture installs a handler
 * that records links instead of opening them, while the last test has no handler and reaches the
 * system launcher.
 */
#include "engine/core/base/Log.h"
#include "engine/platform/OpenUrl.h"
#include "tests/engine/platform/PlatformTest.h"

using namespace eng;
using platform_test::ScopedEnv;
using platform_test::TempFolder;

namespace {

class OpenUrlTest : public testing::Test {
protected:
    // The handler captures this, so the destructor must remove it before the fixture's members are
    // gone.
    OpenUrlTest() {
        SetOpenUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return answer;
        });
    }
    ~OpenUrlTest() override { SetOpenUrlHandler({}); }
    std::vector<std::string> opened;
    bool answer = true;
};

TEST_F(OpenUrlTest, RefusesAllButWebLinks) {
    for (const char* url : {"", "ftp://example.com/file", "file:///etc/passwd", "javascript:alert(1)",
                            "mailto:a@example.com", "http://", "http:/example.com", " https://example.com",
                            "https://example.com/a b", "https://example.com/\n--help"}) {
        // A fresh capture for each link, so a warning about an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(OpenUrl(url)) << url;
        EXPECT_TRUE(log.contains("[warning]") && log.contains(url)) << log.text();
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, HandlerGetsWebLinksAsGiven) {
    const std::vector<std::string> urls = {"http://example.com", "https://example.com/store?id=7&ref=menu",
                                           "HTTPS://EXAMPLE.COM/"};
    for (auto& url : urls) EXPECT_TRUE(OpenUrl(url)) << url;
    EXPECT_EQ(opened, urls);
    // The handler's answer becomes OpenUrl's own result.
    answer = false;
    EXPECT_FALSE(OpenUrl("https://example.com"));
}

TEST(OpenUrl, MissingLauncherIsReportedNotClaimed) {
    TempFolder empty;
    // With PATH naming an empty folder, the launcher cannot be found.
    ScopedEnv path("PATH", empty.path);
    LogCapture log;
    EXPECT_FALSE(OpenUrl("https://example.com"));
    EXPECT_TRUE(log.contains("xdg-open")) << log.text();
}

} // namespace

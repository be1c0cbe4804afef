// The desktop's notifications load libnotify at the first one; without a notification service that one
// fails with one line naming why, and the game goes on.
#include "platform/notify/DesktopNotifier.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(DesktopNotifier, LoadsLibnotifyAtTheFirstNotificationAndSaysOnceWhyNoneShows)
{
    // A session bus that cannot answer: the notification fails at once, after libnotify has started.
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = old ? old : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/df-bus", 1);
    Log::clearHistory();
    {
        DesktopNotifier notifier;
        EXPECT_TRUE(Log::history().empty()) << "nothing is loaded or said before a notification";
        EXPECT_FALSE(notifier.notify("반죽 공장", "하나"));
        EXPECT_FALSE(notifier.notify("반죽 공장", "둘"));
    }
    if (old)
        setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_EQ(Log::history().size(), 1u);
    const std::string line = Log::history().front();
    EXPECT_NE(line.find("notifications: "), std::string::npos) << line;
    // libnotify itself was found and started: what failed is the service.
    EXPECT_EQ(line.find("libnotify"), std::string::npos) << line;
}

}

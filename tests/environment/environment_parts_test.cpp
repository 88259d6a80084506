// Parts of the run-time environment built on their own, without a medium.
#include "environment/install_target.h"
#include "environment/system_places.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

class Target : public InstallTarget {
public:
    using InstallTarget::MoveTo;
    using InstallTarget::StartAt;
    using InstallTarget::UsePort;
};

// Workers expand $DEST_DIR$ and $DEST_INST_DIR$ while the wizard thread moves the
// destination: the two texts they get must belong to the same destination.
TEST(InstallTargetPart, TextsTakenTogetherBelongToOneDestination) {
    Target target;
    target.StartAt("C:\\First", [] { return std::string("LPT1:"); });
    std::atomic<bool> stop{false};
    std::thread mover([&] {
        for (int i = 0; i < 20000; ++i) target.MoveTo(i % 2 ? "C:\\First" : "D:\\Second\\Place");
        stop = true;
    });
    int torn = 0;
    while (!stop) {
        InstallTarget::TargetTexts texts = target.CurrentTargetTexts();
        if (texts.installDir != texts.destination + "\\Install") ++torn;
    }
    mover.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(target.InitialDestination(), "C:\\First");
    EXPECT_EQ(target.Port(), "LPT1:");
}

// The default port asks the spooler: only a run that reads the port pays for it, once, and a
// port chosen before the first reading is the one every later reading gets.
TEST(InstallTargetPart, TheDefaultPortIsAskedOnceAndOnlyWhenRead) {
    struct Case {
        const char* chosen;  // chosen before the first reading, or null
        const char* expected;
        int asked;
    } cases[] = {{nullptr, "USB001", 1}, {"IP_10.0.0.5", "IP_10.0.0.5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Target target;
        int asked = 0;
        target.StartAt("C:\\P", [&asked] {
            ++asked;
            return std::string("USB001");
        });
        EXPECT_EQ(target.Destination(), "C:\\P");
        EXPECT_EQ(asked, 0);
        if (c.chosen) target.UsePort(c.chosen);
        EXPECT_EQ(target.Port(), c.expected);
        EXPECT_EQ(target.CurrentTargetTexts().port, c.expected);
        EXPECT_EQ(asked, c.asked);
    }
}

class Places : public SystemPlaces {
public:
    Places() : SystemPlaces(SYSTEM_FACTS{}) {}
    using SystemPlaces::ComputeRegistryRoots;
};

TEST(SystemPlacesPart, RegistryRootsOnlyForNamesAKeyCanHold) {
    struct Case {
        std::string maker, program;
        bool computed;
    };
    const Case cases[] = {
        {"Orvane", "LP-2040", true},
        {"", "LP-2040", false},
        {"Orvane", "", false},
        {std::string(255, 'M'), "P", true},
        {std::string(256, 'M'), "P", false},
        {"M", std::string(256, 'P'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maker.size());
        Places places;
        EXPECT_EQ(places.ComputeRegistryRoots(c.maker, c.program), c.computed);
        if (!c.computed) {
            EXPECT_TRUE(places.InstallingRoot().empty());
            continue;
        }
        const std::string base = "Software\\" + c.maker + "\\" + c.program;
        EXPECT_EQ(places.InstallingHistoryRoot(), base + "\\Installing\\InstHistory");
        EXPECT_EQ(places.InstalledHistoryRoot(), base + "\\Installed\\InstHistory");
        EXPECT_EQ(places.UninstallInfoRoot(), base + "\\UninstallInfo");
    }
}

}  // namespace

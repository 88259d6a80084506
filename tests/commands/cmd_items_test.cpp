// Commands on the item list: CT_CHECK_ITEM picks its target by the number of valid items,
// CT_WRITE_ITEM_INFO marks and stages the checked ones.
#include "command_fixture.h"

namespace command_test {
namespace {

// Adds one helper to the shared fixture so that each case can rebuild the medium with a given
// number of item sections.
class CmdItemsTest : public CommandTest {
protected:
    // Writes count item sections to the medium, and command as the command file's text; with the
    // default empty command the medium has no command sections.
    void WriteItems(int count, const std::string& command = {}) { WriteMedium(ItemSections(count), command); }
};

// P1 is taken only with exactly one valid item, and P2 with none or with two or more; with none, a
// system message comes before P2. Either parameter may be a command line: with 3 items, P2
// "CT_COMMAND = NEXT" runs [NEXT], which opens Next.
TEST_F(CmdItemsTest, CheckItemPicksByTheNumberOfValidItems) {
    struct Case {
        int items;
        const char* line;
        std::vector<std::string> calls;
    } cases[] = {
        {0, "CT_CHECK_ITEM = PageA, PageB", {"system:There is no item to be installed!!!!", "open:PageB"}},
        {1, "CT_CHECK_ITEM = PageA, PageB", {"open:PageA"}},
        {2, "CT_CHECK_ITEM = PageA, PageB", {"open:PageB"}},
        {1, "CT_CHECK_ITEM = CT_DLG_BACK, PageB", {"back"}},
        {3, "CT_CHECK_ITEM = PageA, CT_COMMAND = NEXT", {"open:Next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(" with ") + std::to_string(c.items));
        WriteItems(c.items, "[NEXT]\nCT_OPEN_DLG = Next\n");
        FakeWizard wizard;
        CCmdOperator& op = Start(&wizard);
        // Asserting the count first keeps a wrong item list from showing up as a wrong choice of
        // page.
        ASSERT_EQ(items_->GetCount(), c.items);
        EXPECT_TRUE(op.RunCommandLine(c.line));
        EXPECT_EQ(wizard.calls, c.calls);
    }
}

// With no wizard, the message goes to the log, the page request is dropped and logged, and the
// command still succeeds.
TEST_F(CmdItemsTest, CheckItemWithoutWizardLogsTheMessage) {
    WriteItems(0);
    CCmdOperator& op = Start(nullptr);
    EXPECT_TRUE(op.RunCommandLine("CT_CHECK_ITEM = PageA, PageB"));
    EXPECT_TRUE(LogHas("Message (no window): There is no item to be installed!!!!"));
    EXPECT_TRUE(LogHas("No wizard window: CT_OPEN_DLG [PageB] dropped"));
}

TEST_F(CmdItemsTest, WriteItemInfoSelectsCheckedItemsAndStagesThem) {
    WriteItems(2);
    CCmdOperator& op = Start(nullptr);
    ASSERT_EQ(items_->GetCount(), 2);
    items_->GetItem(1).selected = 1;  // unchecked by its type: cleared again
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_WRITE_ITEM_INFO")));
    EXPECT_EQ(items_->GetItem(0).selected, 1);
    EXPECT_EQ(items_->GetItem(1).selected, 0);
    // Only the checked item is staged, under the installing key's Items subkey.
    EXPECT_TRUE(test_support::KeyExists(HKEY_LOCAL_MACHINE, std::string(kInstalling) + "\\Items\\ITEM0"));
}

}  // namespace
}  // namespace command_test

#pragma once
// The printer naming page (page kind SET_PRINTER.): per printer to be installed, its queue
// name, port, default mark and share, in a list whose cells hold their own controls. The page
// works on copies of the printer records while it is shown; Next checks the names and stores
// the copies back, and the post-install sequence applies them.
#include "controls/set_printer_ctl.h"
#include "printers/printer_data.h"
#include "wizard/my_dialog.h"
#include "wizard/object_tooltip.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

struct PageContext;

class CPrinterNamingDlg : public CMyDialog {
public:
    explicit CPrinterNamingDlg(PageContext& context);
    ~CPrinterNamingDlg() override;

    void Configure() override;
    // Refills the list from the printer records.
    void Enter(const std::string& parameter) override;

    // What Next did: false when the page stays (names refused, the page not entered).
    bool PressNext();

    setup::controls::CMySetPrinterCtl& List() { return list_; }
    // The page's copies of the records, as the list was filled (and Next left them).
    const std::vector<PRINTER_DATA>& Records() const { return records_; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // The running system's OS family (10: Windows 9x); a test may pose as another system.
    virtual unsigned long OsFamily() const;

private:
    void ReadColumnCaptions(std::array<std::string, setup::controls::kSetPrinterColumns>& captions);
    std::vector<std::string> Ports();
    void FillList();
    void SetUpServerBox();
    void ServerClicked();
    void Warn(const std::string& text);
    void MarkShared(const PRINTER_DATA& record);

    setup::controls::CMySetPrinterCtl list_;
    setup::wizard::ObjectTooltip serverTip_;
    std::vector<PRINTER_DATA> records_;
    std::string listSection_;
    std::string serverTooltip_;
    std::string warnSamePrinter_;
    std::string warnPrinterName_;
    std::string warnShareName_;
};

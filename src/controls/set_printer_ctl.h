#pragma once
// The printer naming list: a report-style list view with one row per printer whose cells hold
// their own controls: the printer name (edit), the port (drop-down list), the default printer
// (check box) and the share (check box with the share name's edit). The cells are children of
// the list view, which is made a control parent so that Tab walks through them row by row.
// The list keeps them over their cells while it scrolls or its columns change.
#include "controls/set_printer_rules.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace setup::controls {

inline constexpr int kSetPrinterColumns = 4;

// What a row holds, as the page gives it and reads it back.
struct SET_PRINTER_ROW {
    std::string printerName;
    std::string portName;
    bool isDefault = false;
    bool isShared = false;
    std::string shareName;
};

class CMySetPrinterCtl {
public:
    CMySetPrinterCtl() = default;
    ~CMySetPrinterCtl();
    CMySetPrinterCtl(const CMySetPrinterCtl&) = delete;
    CMySetPrinterCtl& operator=(const CMySetPrinterCtl&) = delete;

    // Takes over an existing report-style list view.
    bool Attach(HWND list);
    HWND Window() const { return list_; }

    // Called when a name edit received a refused character (already taken out again); the
    // owner shows its warning. The focus goes back to the edit afterwards.
    void OnRefusedCharacter(std::function<void(NameField)> warn) { warn_ = std::move(warn); }
    // The printer name's limit in bytes (31 on Windows 9x, 220 otherwise); applies to the rows
    // added later.
    void SetNameLimit(std::size_t limit) { nameLimit_ = limit; }
    void SetRightToLeft(bool rightToLeft);

    // No rows, no cell controls.
    void Reset();
    void SetColumnCaptions(const std::array<std::string, kSetPrinterColumns>& captions);
    // The ports every row's list offers, in order.
    void SetPorts(std::vector<std::string> ports);
    // Appends a row; its port is selected when listed, else the first port. False when the
    // list view refused the row.
    bool AddRow(const SET_PRINTER_ROW& row);
    int RowCount() const { return static_cast<int>(rows_.size()); }

    // The cells as they are now (texts untrimmed).
    SET_PRINTER_ROW Cells(int row) const;
    void SetShareName(int row, const std::string& name);

    // Reading a row at Next against the printer's current name: false when two rows have the
    // same printer name or the row's new name belongs to another printer of the system. The
    // share name is made unique against the earlier rows (its edit shows the result).
    bool ReadRow(int row, const std::string& currentName, SET_PRINTER_ROW& out);

    // Ticks the share box (the share-name edit takes the focus with its text selected) or
    // clears it.
    void SetShared(int row, bool shared);
    // The server box: on ticks and locks every share box, off clears and frees them.
    void ShareAll(bool on);

    // The cell controls, for the page and for tests; null for a row that does not exist.
    HWND NameEdit(int row) const { return Cell(row, &ROW_CELLS::name); }
    HWND PortList(int row) const { return Cell(row, &ROW_CELLS::port); }
    HWND DefaultBox(int row) const { return Cell(row, &ROW_CELLS::isDefault); }
    HWND ShareBox(int row) const { return Cell(row, &ROW_CELLS::share); }
    HWND ShareEdit(int row) const { return Cell(row, &ROW_CELLS::shareName); }

    // Does an existing printer of this name open? (OpenPrinterA, "RAW", all access)
    static bool PrinterExists(const std::string& name);

private:
    struct ROW_CELLS {
        HWND name = nullptr;
        HWND port = nullptr;
        HWND isDefault = nullptr;
        HWND share = nullptr;
        HWND shareName = nullptr;
    };

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach();
    void DestroyCells();
    HWND Cell(int row, HWND ROW_CELLS::*cell) const;
    HWND MakeCell(const char* className, DWORD style, DWORD exStyle = 0);
    void OnEditChange(HWND edit);
    void OnShareClicked(HWND box);
    int RowOfCell(HWND cell, HWND ROW_CELLS::*which) const;
    int RowOfAnyCell(HWND cell) const;
    void ShowShareBorder(int row, bool shown);
    void SizeRows();
    void SizeColumns();
    void Layout();
    RECT CellRect(int row, int column) const;
    static std::string Text(HWND window);

    HWND list_ = nullptr;
    HFONT font_ = nullptr;
    HIMAGELIST rowHeight_ = nullptr;  // only gives the rows the cell controls' height
    int cellHeight_ = 0;
    std::size_t nameLimit_ = kPrinterNameLimit;
    std::vector<std::string> ports_;
    std::vector<ROW_CELLS> rows_;
    std::function<void(NameField)> warn_;
    bool fixing_ = false;  // the text is being corrected: its own change is no typing
    bool laying_ = false;
};

}  // namespace setup::controls

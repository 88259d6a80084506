/*
 * Drives a one-column report list whose most recently added row is the running row. AddRow inserts
 * that row with the new-row image, each Animate call moves its icon one animation frame on, and
 * FinishRow gives it its final text and the success or failure image and leaves no running row.
 * Attach must be called before any of these: it sizes the column, turns on full-row selection and
 * builds the image list once from a bitmap strip, using magenta as the transparent colour.
 */
#include "pages/items/install_result_list.h"

#include "pages/items/install_pages_ids.h"

#include <commctrl.h>

#include <vector>

namespace {

// The bitmap's background: the images' transparent colour.
constexpr COLORREF kMaskColor = RGB(255, 0, 255);
constexpr int kImageSize = 16;

}  // namespace

CInstallResultList::~CInstallResultList() {
    // The control lets go of the image list first, so it neither draws from nor later destroys the
    // list that the next line frees.
    if (list_ && IsWindow(list_)) ListView_SetImageList(list_, nullptr, LVSIL_SMALL);
    if (images_) ImageList_Destroy(images_);
}

bool CInstallResultList::Attach(HWND list, bool rightToLeft) {
    list_ = list;
    // Reattaching forgets the running row, because its index belonged to the control attached
    // before.
    running_ = -1;
    if (list_ == nullptr) return false;
    RECT client{};
    GetClientRect(list_, &client);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // Client width less the vertical scroll bar's width, e.g. 300 - 17 = 283, so a scroll bar that
    // appears later does not bring a horizontal one with it.
    column.cx = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
    // A zero width for column 0 is taken as "no column yet" and a column is inserted; otherwise
    // the existing column is resized, so repeated Attach calls do not stack up columns.
    if (ListView_GetColumnWidth(list_, 0) == 0) SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    else SendMessageA(list_, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
    // The image list is built only once per object; later Attach calls reuse it.
    if (images_ == nullptr) {
        int resource = rightToLeft ? IDB_INSTALL_RESULT_IMAGES_RTL : IDB_INSTALL_RESULT_IMAGES;
        HBITMAP strip = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (strip != nullptr) {
            images_ = ImageList_Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 8, 0);
            if (images_) ImageList_AddMasked(images_, strip, kMaskColor);
            // The strip is freed whether or not the image list could be made; ImageList_AddMasked
            // keeps its own copy of the images.
            DeleteObject(strip);
        }
    }
    if (images_) ListView_SetImageList(list_, images_, LVSIL_SMALL);
    // Succeeds even without images; the rows then show no icons.
    return true;
}

void CInstallResultList::Clear() {
    if (list_) ListView_DeleteAllItems(list_);
    running_ = -1;
    frame_ = 0;
}

void CInstallResultList::AddRow(const std::string& text) {
    if (list_ == nullptr) return;
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = RowCount();
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = kNewRowImage;
    int row = static_cast<int>(SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    // If the insert fails (-1), the previous running row and its frame stay as they were.
    if (row < 0) return;
    running_ = row;
    frame_ = 0;
    // Scrolled only when the new row's lower left corner is outside the client area.
    RECT rowRect{}, client{};
    ListView_GetItemRect(list_, row, &rowRect, LVIR_BOUNDS);
    GetClientRect(list_, &client);
    POINT corner{rowRect.left, rowRect.bottom};
    if (!PtInRect(&client, corner)) ListView_EnsureVisible(list_, row, FALSE);
}

void CInstallResultList::FinishRow(const std::string& text, bool success) {
    if (running_ < 0) return;
    SetRow(running_, &text, success ? kSuccessImage : kFailureImage);
    running_ = -1;
}

void CInstallResultList::Animate() {
    if (running_ < 0) return;
    // frame_ keeps counting up and the modulo maps it onto images 0-4, e.g. frame 7 shows image 2.
    SetRow(running_, nullptr, frame_ % kFrames);
    ++frame_;
}

void CInstallResultList::SetRow(int row, const std::string* text, int image) {
    LVITEMA item{};
    // With a null text only the image changes and the row keeps its current text.
    item.mask = LVIF_IMAGE | (text ? LVIF_TEXT : 0);
    item.iItem = row;
    item.iImage = image;
    if (text) item.pszText = const_cast<char*>(text->c_str());
    SendMessageA(list_, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int CInstallResultList::RowCount() const { return list_ ? ListView_GetItemCount(list_) : 0; }

std::string CInstallResultList::RowText(int row) const {
    // Longer texts are cut at 1023 characters; the buffer starts zeroed, so a failed query yields
    // an empty string.
    std::vector<char> buffer(1024, '\0');
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    SendMessageA(list_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return buffer.data();
}

int CInstallResultList::RowImage(int row) const {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    // -1 when the row does not exist or the query fails.
    if (!SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
    return item.iImage;
}

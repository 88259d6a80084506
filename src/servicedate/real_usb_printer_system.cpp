/*
 * Implements the UsbPrinterSystem interface with SetupAPI, the registry and Win32 file handles.
 * OpenDeviceList takes a snapshot of the present interfaces of the USB printing class and keeps it
 * in list_. GetInterface then walks that snapshot by index, returning each interface's device path
 * and, when it can be read, the "Port Number" DWORD from the interface's registry key. The file,
 * debug-output and date methods are thin wrappers over single Win32 calls. RealUsbPrinterSystem
 * hands out one function-local static instance, and its destructor releases any list still open.
 */
#include "servicedate/usb_printer_system.h"

#include "common/win32_result.h"

#include <initguid.h>
#include <setupapi.h>

#include <cstddef>
#include <vector>

namespace servicedate {
namespace {

// The published USB printing device interface class.
DEFINE_GUID(kUsbPrintInterface, 0x28D78FAD, 0x5A12, 0x11D1, 0xAE, 0x5B, 0x00, 0x00, 0xF8, 0x03, 0xA8, 0xC2);

// The value counts only when the query succeeds, the type is REG_DWORD and exactly four bytes came
// back; otherwise `number` is left untouched. The key is closed on both paths.
bool ReadPortNumber(HDEVINFO list, SP_DEVICE_INTERFACE_DATA& data, unsigned long& number) {
    HKEY key = SetupDiOpenDeviceInterfaceRegKey(list, &data, 0, KEY_READ);
    // Both the invalid handle and null are treated as "no key", so an interface without registry
    // data simply has no port number.
    if (key == INVALID_HANDLE_VALUE || key == nullptr) return false;
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    bool read = setup::Succeeded(
                    RegQueryValueExA(key, "Port Number", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)) &&
                type == REG_DWORD && size == sizeof(value);
    RegCloseKey(key);
    if (read) number = value;
    return read;
}

// Size query first (it must fail with ERROR_INSUFFICIENT_BUFFER), then a zero-filled buffer.
bool ReadDevicePath(HDEVINFO list, SP_DEVICE_INTERFACE_DATA& data, std::string& path) {
    DWORD size = 0;
    if (!SetupDiGetDeviceInterfaceDetailA(list, &data, nullptr, 0, &size, nullptr) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return false;
    }
    // A reported size smaller than the fixed header would make the cbSize write below run past the
    // buffer, so it is refused.
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return false;
    std::vector<unsigned char> buffer(size, 0);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
    // cbSize must hold the size of the fixed structure, not of the whole buffer.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    if (!SetupDiGetDeviceInterfaceDetailA(list, &data, detail, size, nullptr, nullptr)) return false;
    // The path is measured up to its first zero byte but never beyond the buffer. Because the
    // buffer was zero-filled, a path without a terminator still stops at the buffer's end.
    std::size_t offset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
    std::size_t length = 0;
    while (offset + length < buffer.size() && buffer[offset + length] != 0) ++length;
    path.assign(reinterpret_cast<const char*>(buffer.data() + offset), length);
    return true;
}

class SystemUsbPrinters : public UsbPrinterSystem {
public:
    ~SystemUsbPrinters() override { CloseDeviceList(); }

    bool OpenDeviceList() override {
        // Closing first means a second call replaces the snapshot instead of leaking the earlier
        // list.
        CloseDeviceList();
        list_ = SetupDiGetClassDevsA(&kUsbPrintInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
        return list_ != INVALID_HANDLE_VALUE;
    }

    void CloseDeviceList() override {
        if (list_ != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(list_);
        list_ = INVALID_HANDLE_VALUE;
    }

    // Indexes start at 0. ERROR_NO_MORE_ITEMS gives kEnd, while any other enumeration error or an
    // unreadable path gives kFailed. An interface with no readable port number is still kFound,
    // with portNumber empty. This relies on list_ from a successful OpenDeviceList.
    InterfaceLookup GetInterface(unsigned index, std::string& devicePath,
                                 std::optional<unsigned long>& portNumber) override {
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof(data);
        if (!SetupDiEnumDeviceInterfaces(list_, nullptr, &kUsbPrintInterface, index, &data))
            return GetLastError() == ERROR_NO_MORE_ITEMS ? InterfaceLookup::kEnd : InterfaceLookup::kFailed;
        if (!ReadDevicePath(list_, data, devicePath)) return InterfaceLookup::kFailed;
        unsigned long number = 0;
        // Cleared first so a number read for an earlier index cannot stay attached to this
        // interface.
        portNumber.reset();
        if (ReadPortNumber(list_, data, number)) portNumber = number;
        return InterfaceLookup::kFound;
    }

    bool CanOpenForReading(const std::string& path) override {
        // This is only a probe: the handle is opened with shared read access and closed at once.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    }

    HANDLE OpenForWriting(const std::string& path) override {
        // Share mode 0 asks for exclusive access, so this fails while another handle is open on
        // the device. The caller gets INVALID_HANDLE_VALUE in that case.
        return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }

    void Write(HANDLE file, const std::string& bytes) override {
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }

    void Close(HANDLE file) override { CloseHandle(file); }

    void DebugOutput(const std::string& text) override { OutputDebugStringA(text.c_str()); }

    void LocalDate(int& year, int& month, int& day) override {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        year = now.wYear;
        month = now.wMonth;
        day = now.wDay;
    }

private:
    HDEVINFO list_ = INVALID_HANDLE_VALUE;
};

}  // namespace

// One instance for the whole process. Its destructor at exit closes whatever device list is still
// open.
UsbPrinterSystem& RealUsbPrinterSystem() {
    static SystemUsbPrinters system;
    return system;
}

}  // namespace servicedate

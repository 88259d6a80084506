#pragma once
// The model's minimum requirements from the data file's SYSTEM_REQUIREMENT section: free disk
// space, unsupported systems, a working USB subsystem for USB-only models. Without the section
// every check passes. Created where it is used and dropped afterwards.
#include <functional>
#include <string>

class CGlobal;

class CSystemRequirement {
public:
    // Shows one requirement message (caption: the program name). The default is the system's
    // message box; a silent run passes a sink that only logs.
    using MessageSink = std::function<void(const std::string& text, const std::string& caption)>;

    explicit CSystemRequirement(const CGlobal& global, MessageSink sink = {});

    bool Present() const { return present_; }
    // The whole check; a failed check has shown its message.
    bool CheckSystem(bool checkUsb);
    // Free space alone, no message; an empty path lets the utility module pick the drive.
    bool CheckFreeSpace(const std::string& path) const;
    bool CheckFolderSpace(const std::string& path, bool showMessage);

    unsigned long FreeSpaceMb() const { return freeSpaceMb_; }
    const std::string& UnsupportedOs() const { return unsupportedOs_; }

private:
    void Show(const std::string& text);
    std::string NoFreeSpaceText() const;
    bool IsUnsupportedOs() const;
    bool UsbUnavailable() const;

    const CGlobal& global_;
    MessageSink sink_;
    bool present_ = false;
    unsigned long freeSpaceMb_ = 0;
    std::string unsupportedOs_;
    std::string msgNotSupportedOs_ = "This Windows Version is not supported.\r\nThe Setup program will be terminated.";
    std::string msgNoFreeSpace_ =
        "The available Disk space is not enough. Please increase available disk space about \"%s\" and try again.";
    std::string msgUsbNotAvailable_ =
        "USB Devic is not available. Please check the configuration of system and BIOS then USB device as "
        "available status and try again.";
};

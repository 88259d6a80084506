/*
 * Implements CRegistry's reads and writes of string and DWORD values, value and key deletion, and
 * key-tree copying, each call opening its own handles through UniqueKey. Deleting a tree recurses
 * through DeleteSubKey to the leaves and removes each key with DeleteOpeningUp; DeleteEmptyParent
 * then climbs the path and removes ancestors left with no subkeys and no values. CopyKey copies
 * subkeys depth first before the key's own values, and CopyValue carries over only REG_SZ and
 * REG_DWORD data, creating the destination key when it writes. Paths are scanned for backslashes
 * with double-byte lead bytes skipped.
 */
#include "profile/registry.h"

#include "common/ansi_text.h"
#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "profile/registry_parent_guard.h"
#include "profile/registry_system.h"

#include <cstring>
#include <string>

using setup::UniqueKey;

namespace {

// Internal buffers of the value reads: data up to 4096 bytes, names up to 259 characters.
constexpr DWORD kDataBytes = 4096;
constexpr DWORD kNameBytes = 260;

bool IsEmpty(const char* text) {
    return !text || !*text;
}

// Position of the last backslash, skipping the trail bytes of double-byte characters.
std::size_t LastBackslash(const std::string& path) {
    // npos when the path has no backslash; a lead byte in the last position has no trail and is
    // checked as a plain byte.
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (setup::text::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (path[i] == '\\') last = i;
    }
    return last;
}

std::string ChildPath(const char* key, const char* name) {
    std::string path(key);
    // The empty test matters: for an empty path size()-1 is npos, which equals LastBackslash's
    // npos and would skip the separator. Examples: "Software\X" + "Y" and "Software\X\" + "Y" both
    // give "Software\X\Y"; "" + "Y" gives "\Y".
    if (path.empty() || LastBackslash(path) != path.size() - 1) path += '\\';
    path += name;
    return path;
}

LONG OpenKey(HKEY root, const char* key, REGSAM access, UniqueKey& out) {
    return RegOpenKeyExA(root, key, 0, access, out.put());
}

LONG CreateKey(HKEY root, const char* key, UniqueKey& out) {
    // Opens the key or creates it, including missing intermediate keys, with write access only.
    return RegCreateKeyExA(root, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, out.put(), nullptr);
}

LONG QueryCounts(HKEY key, DWORD* subkeys, DWORD* values) {
    // A null count pointer leaves that count unrequested.
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, subkeys, nullptr, nullptr, values, nullptr, nullptr,
                            nullptr, nullptr);
}

LONG WriteString(HKEY key, const char* name, const char* text) {
    // The written size counts the terminating NUL.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
}

// One value read through the internal buffer; one spare byte keeps the text terminated
// even when the stored string has no NUL of its own.
struct ValueData {
    DWORD type = REG_NONE;
    // Starts at the buffer capacity so a query never fills the spare terminating byte.
    DWORD size = kDataBytes;
    char bytes[kDataBytes + 1] = {};

    // Bytes the text needs with its terminator.
    DWORD TextBytes() const {
        // Example: "ab" stored with its NUL has size 3 and needs 3; stored without it, size 2
        // needs 3; size 0 needs 1.
        return (size > 0 && bytes[size - 1] == '\0') ? size : size + 1;
    }
    DWORD Number() const {
        DWORD number = 0;
        // At most four bytes are taken; shorter data leaves the high bytes zero.
        std::memcpy(&number, bytes, size < sizeof(number) ? size : sizeof(number));
        return number;
    }
};

// Writes one copied value; the unnamed default value is written too.
LONG WriteCopiedValue(const char* destination, HKEY destinationRoot, const char* name, const ValueData& data) {
    UniqueKey key;
    SETUP_RETURN_IF_ERROR(CreateKey(destinationRoot, destination, key));
    // Any type other than REG_SZ reaching here is written as a DWORD through Number.
    if (data.type == REG_SZ) return WriteString(key.get(), name, data.bytes);
    DWORD number = data.Number();
    return RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
}

bool IsCopiedType(DWORD type) {
    return type == REG_SZ || type == REG_DWORD;
}

}  // namespace

unsigned long CRegistry::GetValue(const char* key, const char* name, char* buffer, HKEY root, unsigned long size) {
    if (IsEmpty(key) || IsEmpty(name) || !buffer) return ERROR_INVALID_PARAMETER;
    UniqueKey handle;
    SETUP_RETURN_IF_ERROR(OpenKey(root, key, KEY_READ, handle));
    ValueData data;
    // A value over kDataBytes returns ERROR_MORE_DATA, which goes back to the caller.
    if (LONG error = RegQueryValueExA(handle.get(), name, nullptr, &data.type,
                                      reinterpret_cast<BYTE*>(data.bytes), &data.size))
        return error;
    if (data.type != REG_SZ) return ERROR_INVALID_PARAMETER;
    // Example: "abc" stored with its NUL needs size 4, so a caller size of 3 gets
    // ERROR_INSUFFICIENT_BUFFER.
    if (size != 0xFFFFFFFF && size < data.TextBytes()) return ERROR_INSUFFICIENT_BUFFER;
    // Copies up to the first NUL, never more than TextBytes, so it fits the checked size.
    std::memcpy(buffer, data.bytes, std::strlen(data.bytes) + 1);
    return ERROR_SUCCESS;
}

unsigned long CRegistry::GetValue(const char* key, const char* name, unsigned long* out, HKEY root, unsigned long) {
    if (IsEmpty(key) || IsEmpty(name) || !out) return ERROR_INVALID_PARAMETER;
    UniqueKey handle;
    SETUP_RETURN_IF_ERROR(OpenKey(root, key, KEY_READ, handle));
    DWORD type = REG_NONE;
    DWORD number = 0;
    // Data longer than four bytes makes the query fail with ERROR_MORE_DATA before the type check.
    DWORD bytes = sizeof(number);
    if (LONG error = RegQueryValueExA(handle.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &bytes))
        return error;
    if (type != REG_DWORD) return ERROR_INVALID_PARAMETER;
    *out = number;
    return ERROR_SUCCESS;
}

unsigned long CRegistry::SetValue(const char* key, const char* name, const char* text, HKEY root) {
    if (IsEmpty(key) || IsEmpty(name) || !text) return ERROR_INVALID_PARAMETER;
    UniqueKey handle;
    SETUP_RETURN_IF_ERROR(CreateKey(root, key, handle));
    return WriteString(handle.get(), name, text);
}

unsigned long CRegistry::SetValue(const char* key, const char* name, unsigned long number, HKEY root) {
    if (IsEmpty(key) || IsEmpty(name)) return ERROR_INVALID_PARAMETER;
    UniqueKey handle;
    SETUP_RETURN_IF_ERROR(CreateKey(root, key, handle));
    DWORD data = number;
    return RegSetValueExA(handle.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
}

// A missing key path would open the root itself, so it is refused like the other operations.
unsigned long CRegistry::DeleteValue(const char* key, const char* name, HKEY root) {
    // An empty name selects the key's default value; only a null name is refused.
    if (IsEmpty(key) || !name) return ERROR_INVALID_PARAMETER;
    UniqueKey handle;
    SETUP_RETURN_IF_ERROR(OpenKey(root, key, KEY_ALL_ACCESS, handle));
    return RegDeleteValueA(handle.get(), name);
}

unsigned long CRegistry::DeleteKey(const char* key, bool thisKeyOnly, HKEY root) {
    // false deletes the whole tree and then emptied ancestors; true deletes only the key, which
    // fails while it has subkeys.
    if (IsEmpty(key)) return ERROR_INVALID_PARAMETER;
    if (!thisKeyOnly) {
        SETUP_RETURN_IF_ERROR(DeleteSubKey(key, root));
        return DeleteEmptyParent(key, root);
    }
    return DeleteOpeningUp(key, root);
}

unsigned long CRegistry::DeleteSubKey(const char* key, HKEY root) {
    if (IsEmpty(key)) return ERROR_INVALID_PARAMETER;
    {
        UniqueKey handle;
        SETUP_RETURN_IF_ERROR(OpenKey(root, key, KEY_ALL_ACCESS, handle));
        DWORD subkeys = 0;
        // The subkey count is read once, before any deletion.
        SETUP_RETURN_IF_ERROR(QueryCounts(handle.get(), &subkeys, nullptr));
        // Always index 0: each round removes the first subkey.
        for (DWORD round = 0; round < subkeys; ++round) {
            char name[kNameBytes];
            DWORD length = kNameBytes;
            // A failed enumeration spends one round without deleting anything.
            if (setup::Failed(RegEnumKeyExA(handle.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr)))
                continue;
            SETUP_RETURN_IF_ERROR(DeleteSubKey(ChildPath(key, name).c_str(), root));
        }
    }
    // The inner block has closed the handle before the key itself is deleted.
    return DeleteOpeningUp(key, root);
}

unsigned long CRegistry::DeleteEmptyParent(const char* key, HKEY root) {
    if (IsEmpty(key)) return ERROR_INVALID_PARAMETER;
    std::string candidate(key);
    // A trailing backslash names the key itself, not a parent.
    while (!candidate.empty() && LastBackslash(candidate) == candidate.size() - 1) candidate.pop_back();
    for (;;) {
        std::size_t slash = LastBackslash(candidate);
        if (slash == std::string::npos) return ERROR_SUCCESS;
        // Example: "Software\A\B" checks "Software\A", then reaches "Software" and stops; the key
        // itself is never a candidate.
        candidate.resize(slash);
        // The first component of a path (e.g. Software) is never deleted.
        if (LastBackslash(candidate) == std::string::npos) return ERROR_SUCCESS;
        {
            UniqueKey handle;
            // A missing or unopenable ancestor ends the walk with its error.
            if (LONG error = OpenKey(root, candidate.c_str(), KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, handle))
                return error;
            DWORD subkeys = 0;
            DWORD values = 0;
            SETUP_RETURN_IF_ERROR(QueryCounts(handle.get(), &subkeys, &values));
            // An ancestor still in use ends the walk, since every key above it holds it as a
            // subkey.
            if (subkeys != 0 || values != 0) return ERROR_SUCCESS;
        }
        // An installed guard can veto a deletion; the walk then stops with success.
        if (RegistryParentGuard guard = CurrentRegistryParentGuard(); guard && !guard(root, candidate.c_str()))
            return ERROR_SUCCESS;
        // Removed directly, without the DACL retry of DeleteOpeningUp.
        SETUP_RETURN_IF_ERROR(RegistrySystem().deleteKey(root, candidate.c_str()));
    }
}

unsigned long CRegistry::CopyKey(const char* source, const char* destination, bool withSubkeys, HKEY sourceRoot,
                                 HKEY destinationRoot) {
    if (IsEmpty(source) || IsEmpty(destination)) return ERROR_INVALID_PARAMETER;
    UniqueKey handle;
    SETUP_RETURN_IF_ERROR(OpenKey(sourceRoot, source, KEY_READ, handle));
    DWORD subkeys = 0;
    DWORD values = 0;
    SETUP_RETURN_IF_ERROR(QueryCounts(handle.get(), &subkeys, &values));
    if (withSubkeys) {
        for (DWORD index = 0; index < subkeys; ++index) {
            char name[kNameBytes];
            DWORD length = kNameBytes;
            // Unlike DeleteSubKey, an enumeration failure aborts the whole copy.
            if (LONG error = RegEnumKeyExA(handle.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr))
                return error;
            // Subkeys are copied before this key's values, so a deep failure leaves a partial
            // copy.
            if (unsigned long error = CopyKey(ChildPath(source, name).c_str(), ChildPath(destination, name).c_str(),
                                              true, sourceRoot, destinationRoot))
                return error;
        }
    }
    // Reuses the open source handle and the value count read above.
    return CopyValue(handle.get(), values, destination, destinationRoot);
}

unsigned long CRegistry::CopyValue(HKEY source, unsigned long count, const char* destination, HKEY destinationRoot) {
    if (!source || IsEmpty(destination)) return ERROR_INVALID_PARAMETER;
    for (DWORD index = 0; index < count; ++index) {
        char name[kNameBytes];
        // RegEnumValueA overwrites the length, so it is reset each round; data is fresh, so its
        // size restarts at kDataBytes.
        DWORD length = kNameBytes;
        ValueData data;
        LONG error = RegEnumValueA(source, index, name, &length, nullptr, &data.type,
                                   reinterpret_cast<BYTE*>(data.bytes), &data.size);
        if (error == ERROR_MORE_DATA) {
            // Large binary data is not copied anyway: only an over-long text or number fails.
            length = kNameBytes;
            // The second call asks only for the type; if the name alone is too long it fails too
            // and the error is returned.
            if (setup::Succeeded(RegEnumValueA(source, index, name, &length, nullptr, &data.type, nullptr, nullptr)) &&
                !IsCopiedType(data.type))
                continue;
            return error;
        }
        if (error) return error;
        // Values of other types are skipped without error.
        if (!IsCopiedType(data.type)) continue;
        // The first failed write stops the loop; values written before it stay.
        if (LONG written = WriteCopiedValue(destination, destinationRoot, name, data)) return written;
    }
    return ERROR_SUCCESS;
}

// File sections: CT_COPY_FILE copies files and directory trees (optionally recorded for
// removal), CT_DELETE_FILE deletes them.
#include "commands/cmd_operator.h"

#include "commands/file_section.h"
#include "common/log.h"
#include "environment/global.h"
#include "fileops/file_operations.h"
#include "fileops/system_protected_folders.h"
#include "fileops/uninstall_record.h"

using setup::commands::FileLineKind;

bool CCmdOperator::CopyFiles(const CMD_INFO& record) {
    const std::string& section = record.Param(1);
    if (section.empty()) return false;
    if (!IsSectionSupported(section)) return true;
    std::vector<std::string> lines;
    if (!ReadSectionLines(section.c_str(), false, lines)) return false;
    // One open record key for the whole section instead of one per recorded entry.
    setup::RecordBatch batch;
    for (const std::string& line : lines) {
        setup::commands::COPY_LINE copy = setup::commands::ParseCopyLine(line);
        if (copy.kind == FileLineKind::kFile) {
            setup::CopyOneFile(copy.source.c_str(), copy.destination.c_str(), copy.record);
        } else if (copy.kind == FileLineKind::kDirectory) {
            setup::CopyDirectory(copy.source.c_str(), copy.destination.c_str(), copy.subdirectories, copy.record);
        }
    }
    return true;
}

bool CCmdOperator::DeleteFiles(const CMD_INFO& record) {
    const std::string& section = record.Param(1);
    if (section.empty()) return false;
    if (!IsSectionSupported(section)) return true;
    std::vector<std::string> lines;
    if (!ReadSectionLines(section.c_str(), false, lines)) return false;
    for (const std::string& line : lines) {
        setup::commands::DELETE_LINE entry = setup::commands::ParseDeleteLine(line);
        if (entry.kind == FileLineKind::kFile) {
            setup::DeleteOneFile(entry.path.c_str());
        } else if (entry.kind == FileLineKind::kDirectory) {
            // A tree removal takes only a full path without "." or ".." pieces; the removal
            // itself refuses drive roots, system folders and the medium.
            if (setup::MayActOnRecordedPath(entry.path.c_str(), "Delete directory"))
                setup::DeleteDirectory(entry.path.c_str(), true);
        }
    }
    return true;
}

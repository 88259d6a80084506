#include "fileops/copy_file.h"

namespace {
const std::string kNoText;
}

bool CCopyFile::LoadJobs(const char*) { return false; }
bool CCopyFile::AddFileJob(const char*, const char*, const char*, bool) { return false; }
bool CCopyFile::AddDirectoryJobs(const char*, const char*, const char*, bool, bool) { return false; }
bool CCopyFile::CopyJob(std::size_t) { return false; }
bool CCopyFile::DeleteJob(std::size_t) { return false; }
bool CCopyFile::CopyAll(const char*) { return false; }
void CCopyFile::RemoveRunHistory() {}
const std::string& CCopyFile::GetDestination(std::size_t i) const { return i < jobs_.size() ? jobs_[i].destination : kNoText; }
const std::string& CCopyFile::GetDescription(std::size_t i) const { return i < jobs_.size() ? jobs_[i].description : kNoText; }
